// veltrisk-default-archive: zips the program's default files into the archive that the build
// embeds (resource ZIP 269).
//
//   veltrisk-default-archive OUT FILE...
//
// Each FILE becomes one deflated entry named by its file name, in the order given, marked with
// the archive attribute and dated by the file's modification time (clamped to SOURCE_DATE_EPOCH
// when set, so that a reproducible build gives the same bytes).

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <zip.h>

namespace {

// The attribute that the program's platform of origin sets on every file it writes.
constexpr unsigned long kArchiveAttribute = 0x20;

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "veltrisk-default-archive: " << message << "\n";
  std::exit(1);
}

std::time_t EntryTime(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) Fail("cannot read " + path);
  std::time_t time = info.st_mtime;
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    const std::time_t limit = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    if (limit > 0 && limit < time) time = limit;
  }
  return time;
}

// Zip entries carry the local time of their modification.
zip_fileinfo EntryInfo(std::time_t time) {
  std::tm local {};
  localtime_r(&time, &local);
  zip_fileinfo info {};
  info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
  info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
  info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
  info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
  info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
  info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
  info.external_fa = kArchiveAttribute;
  return info;
}

void AddEntry(zipFile zip, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) Fail("cannot read " + path);
  const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string name = path.substr(path.rfind('/') + 1);
  const zip_fileinfo info = EntryInfo(EntryTime(path));
  if (zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_BEST_COMPRESSION) != ZIP_OK ||
      zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())) != ZIP_OK ||
      zipCloseFileInZip(zip) != ZIP_OK) {
    Fail("cannot add " + path);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) Fail("usage: veltrisk-default-archive OUT FILE...");
  // Written beside the output and renamed, so a failed run never leaves an archive that looks done.
  const std::string output = argv[1];
  const std::string partial = output + ".partial";
  zipFile zip = zipOpen(partial.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) Fail("cannot write " + partial);
  for (int i = 2; i < argc; ++i) AddEntry(zip, argv[i]);
  if (zipClose(zip, nullptr) != ZIP_OK) Fail("cannot finish " + partial);
  if (std::rename(partial.c_str(), output.c_str()) != 0) Fail("cannot write " + output);
  return 0;
}

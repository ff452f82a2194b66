// Runs one heavy step of the update on a file, with the same code the launcher runs:
//   veltrisk-update-bench md5 FILE              the digest that is logged
//   veltrisk-update-bench verify FILE           the signature check of a download
//   veltrisk-update-bench download URL FILE     the transfer into the temporary build
#include <cstdio>
#include <string>

#include "update/build_signature.h"
#include "update/download_file.h"
#include "platform/file_md5.h"
#include "platform/http_get.h"

namespace {

int Download(const std::string& url, const std::string& path) {
  DownloadFile file(path);
  if (!file.IsOpen()) return 1;
  std::int64_t total = 0;
  std::int64_t received = 0;
  platform::HttpGetHandlers handlers;
  handlers.onResponse = [&](long status, std::int64_t contentLength) {
    total = contentLength;
    return status < 400;
  };
  handlers.onBody = [&](std::string_view piece) {
    received += static_cast<std::int64_t>(piece.size());
    return file.Append(piece);
  };
  const platform::HttpGetResult result = platform::HttpGet(url, {}, handlers);
  file.Close();
  if (result.outcome != platform::HttpGetOutcome::kFinished || received != total) {
    std::fprintf(stderr, "download failed: %s\n", result.errorText.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "md5" && argc == 3) {
    std::puts(platform::FileMd5Hex(argv[2]).c_str());
    return 0;
  }
  if (command == "verify" && argc == 3) {
    return CheckFileSignature(argv[2]).state == SignatureState::kValid ? 0 : 1;
  }
  if (command == "download" && argc == 4) return Download(argv[2], argv[3]);
  std::fputs("usage: veltrisk-update-bench md5 FILE | verify FILE | download URL FILE\n", stderr);
  return 2;
}

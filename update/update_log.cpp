#include "update/update_log.h"

#include <cstdio>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/app_paths.h"
#include "platform/text_rules.h"

namespace {

// UTF-8 to UTF-16; bytes that are not UTF-8 become U+FFFD.
std::u16string ToUtf16(std::string_view text) {
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  glong count = 0;
  gunichar2* units = g_utf8_to_utf16(valid, -1, nullptr, &count, nullptr);
  std::u16string result;
  if (units != nullptr) result.assign(reinterpret_cast<const char16_t*>(units), count);
  g_free(units);
  g_free(valid);
  return result;
}

std::string LittleEndianBytes(std::u16string_view units) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

}  // namespace

std::u16string ComposeUpdateLogLine(const std::tm* localTime, std::string_view message) {
  int year = 0, month = 0, day = 0, hour = -1, minute = -1, second = -1;
  if (localTime != nullptr) {
    year = localTime->tm_year + 1900;
    month = localTime->tm_mon + 1;
    day = localTime->tm_mday;
    hour = localTime->tm_hour;
    minute = localTime->tm_min;
    second = localTime->tm_sec;
  }
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%2d-%2d-%2d %2d:%2d:%2d : \tUpdateModule\t", year, month, day,
                hour, minute, second);
  return ToUtf16(stamp) + ToUtf16(message);
}

bool WriteUpdateLog(std::string_view message) {
  const std::time_t now = std::time(nullptr);
  std::tm brokenDown{};
  const std::tm* localTime = ::localtime_r(&now, &brokenDown);
  const std::string bytes = LittleEndianBytes(ComposeUpdateLogLine(localTime, message) + u"\r\n");

  // One open-write-close per line, so the launcher's lines and those of the update-apply process
  // that follows it land in the order of writing. The line goes out in one appending write, so
  // lines of two writers never interleave.
  const int fd = ::open(UpdateLogPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  ::close(fd);
  return written == static_cast<ssize_t>(bytes.size());
}

void TrimUpdateLog() {
  const std::string path = UpdateLogPath();
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && info.st_size > kUpdateLogSizeLimit) ::unlink(path.c_str());
}

void WriteUpdateLogException(std::string_view heading, std::string_view errorText) {
  WriteUpdateLog(heading);
  WriteUpdateLog(platform::CutToCharacters(errorText, 254));
}

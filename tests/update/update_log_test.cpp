// The update log as its readers see the file: UTF-16LE lines with a blank-padded time stamp.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/app_paths.h"
#include "tests/support/temp_home.h"
#include "tests/update/update_fixture.h"
#include "update/update_log.h"

using namespace testing_support;

namespace {

// Takes calendar values and converts them to the tm convention, years from 1900 and months from 0:
// May 2016 becomes 116 and 4. The fields not set here stay zero.
std::tm Time(int year, int month, int day, int hour, int minute, int second) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

// Puts the low byte first whatever the host's byte order, so U+4E2D gives 2D 4E.
std::string LittleEndian(std::u16string_view units) {
  std::string bytes;
  for (const char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

}  // namespace

class UpdateLog : public update_testing::FreshUserData {};

// Passing the time in makes the expected text exact. Fields are blank-padded to two places, so
// midnight's hour follows two blanks, one separating and one padding.
TEST_F(UpdateLog, StampFieldsArePaddedWithBlanks) {
  const std::tm may = Time(2016, 5, 9, 14, 3, 7);
  const std::tm december = Time(2026, 12, 31, 23, 59, 58);
  const std::tm midnight = Time(2030, 1, 1, 0, 0, 0);
  EXPECT_EQ(ComposeUpdateLogLine(&may, "m"), u"2016- 5- 9 14: 3: 7 : \tUpdateModule\tm");
  EXPECT_EQ(ComposeUpdateLogLine(&december, ""), u"2026-12-31 23:59:58 : \tUpdateModule\t");
  EXPECT_EQ(ComposeUpdateLogLine(&midnight, "x"), u"2030- 1- 1  0: 0: 0 : \tUpdateModule\tx");
  // A failed local-time conversion.
  EXPECT_EQ(ComposeUpdateLogLine(nullptr, "x"), u" 0- 0- 0 -1:-1:-1 : \tUpdateModule\tx");
}

// Relies on the emptied data folder: the first write must fail and create neither the log nor its
// folder.
TEST_F(UpdateLog, WritesUtf16LittleEndianLinesOnlyIntoAnExistingResourceFolder) {
  const std::string log = UpdateLogPath();
  EXPECT_FALSE(WriteUpdateLog("dropped"));
  EXPECT_FALSE(PathExists(log));
  EXPECT_FALSE(PathExists(ResourceFolder()));

  MakeFolders(ResourceFolder());
  EXPECT_TRUE(WriteUpdateLog("Content length:42"));
  // Mixes three cases: characters of one code unit, one that needs two, and a byte that is never
  // valid in UTF-8.
  EXPECT_TRUE(WriteUpdateLog("中文 \xF0\x9D\x84\x9E bad\xFF."));

  const std::string bytes = ReadFile(log);
  ASSERT_GE(bytes.size(), 2u);
  // The first code unit is the year's first digit: no byte-order mark.
  EXPECT_EQ(bytes.substr(0, 2), std::string("2\0", 2));
  // Characters outside the basic plane become surrogate pairs, stray bytes U+FFFD.
  const std::string second = LittleEndian(u"\tUpdateModule\t中文 \xD834\xDD1E bad\xFFFD.\r\n");
  // Only the end of the file is compared, because the stamp before it holds the current time.
  EXPECT_EQ(bytes.substr(bytes.size() - second.size()), second);
  EXPECT_NE(bytes.find(LittleEndian(u"\tUpdateModule\tContent length:42\r\n")), std::string::npos);
  // Reading back also checks both stamps and the order; the replaced byte returns as EF BF BD, the
  // UTF-8 form of U+FFFD.
  EXPECT_EQ(update_testing::ReadLogMessages(log),
            (std::vector<std::string>{"Content length:42", "中文 \xF0\x9D\x84\x9E bad\xEF\xBF\xBD."}));
}

// Tests both sides of the limit: 10 * 1024 * 1024 = 10485760 bytes stay, one byte more is deleted.
// resize_file reaches these sizes without composing any content.
TEST_F(UpdateLog, TrimDeletesOnlyALogBeyondTenMebibytes) {
  const std::string log = UpdateLogPath();
  MakeFolders(ResourceFolder());
  TrimUpdateLog();  // no log: nothing to do
  EXPECT_FALSE(PathExists(log));

  WriteFile(log, "");
  std::filesystem::resize_file(log, 10485760);
  TrimUpdateLog();
  // Fatal on purpose, since file_size throws when the file is missing.
  ASSERT_TRUE(PathExists(log));
  EXPECT_EQ(std::filesystem::file_size(log), 10485760u);

  std::filesystem::resize_file(log, 10485761);
  TrimUpdateLog();
  EXPECT_FALSE(PathExists(log));
}

// The record of new builds that failed to run: read back as written, and any text it did not
// write taken as no record at all.
#include <gtest/gtest.h>

#include "update/tried_builds.h"

TEST(TriedBuilds, TheRecordReadsBackAsWrittenAndAnyOtherTextIsNoRecord) {
  const std::vector<TriedBuild> builds = {{"1.0.2.0", "https://downloads.example/veltrisk-1.0.2.0", 1767542400},
                                          {"1.0.3.0", "", 0}};
  const std::string text = FormatTriedBuilds(builds);
  const auto parsed = ParseTriedBuilds(text);
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->size(), 2u);
  EXPECT_EQ((*parsed)[0].address, builds[0].address);
  EXPECT_EQ((*parsed)[0].failedAt, builds[0].failedAt);
  EXPECT_EQ((*parsed)[1].version, "1.0.3.0");
  EXPECT_TRUE(ParseTriedBuilds("") && ParseTriedBuilds("")->empty());

  for (const std::string& damaged : {
           std::string("1.0.2.0\t1767542400\thttps://a"),       // cut before its line end
           std::string("1.0.2.0\t1767542400\n"),                // a field missing
           std::string("1.0.2\t1767542400\thttps://a\n"),       // not a version
           std::string("1.0.2.0\tyesterday\thttps://a\n"),      // not a time
           std::string("1.0.2.0\t-5\thttps://a\n"),
           std::string("1.0.2.0\t1\thttps://a\textra\n"),
           text + std::string("\0\0\0\n", 4),                   // what a crash of the file system can leave
       }) {
    SCOPED_TRACE(damaged);
    EXPECT_FALSE(ParseTriedBuilds(damaged));
  }
}

// The version service's answers, from real HTTP exchanges with the simulator, and what the check
// makes of them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/app_paths.h"
#include "tests/support/self_signed_certificate.h"
#include "tests/support/temp_home.h"
#include "tests/update/update_fixture.h"
#include "update/update_log.h"
#include "update/version_query.h"

using namespace testing_support;
using namespace update_testing;

namespace {

// There is no leading slash because Check puts one between the base address and this path. The
// version is the last parameter, so Check can append it as it is.
const std::string kQueryPath = "getClientVersion.php?p=nurvo&g=veltris&v=";
// This is libcurl's own wording, compared in full, so the rate and the thirty seconds in it must
// agree with the low-speed limits that the query sets.
const std::string kStalled = "Operation too slow. Less than 1 bytes/sec transferred the last 30 seconds";

// An empty reply alone would not tell "no build offered" from a build with an empty text, so
// whether the query returned a value is kept separately.
struct Outcome {
  bool update;
  std::vector<std::string> log;
  std::string reply;
};

// One question to the service at `base`; the log starts empty.
Outcome Check(const std::string& base, const std::string& version = "1.0.1.0",
              const std::atomic<bool>* stop = nullptr) {
  MakeFolders(ResourceFolder());
  std::remove(UpdateLogPath().c_str());
  const std::optional<std::string> build = AskForNewBuild(base + "/" + kQueryPath + version, stop);
  return {build.has_value(), ReadLogMessages(UpdateLogPath()), build.value_or("")};
}

// Fits an exchange that got as far as an HTTP status. A connection that fails earlier logs no
// status line, so the tests for those spell out their lines.
std::vector<std::string> NoUpdateLines(const std::string& status, const std::string& reply) {
  return {"Http QueryInfoStatusCode:" + status, "Server response check version msg:" + reply,
          "Finish Update.", kEnd};
}

}  // namespace

class VersionQuery : public update_testing::FreshUserData {};

TEST_F(VersionQuery, RepliesDecideWhetherThereIsAnUpdate) {
  const std::string address1023 = "http://127.0.0.1:1/" + std::string(1023 - 19, 'a');
  // The rows pin down the rule: a reply is an update when it has more than five characters and
  // does not read as a negative number. "12345" is refused and "123456" taken. Length counts
  // characters, since five characters of three bytes (15 bytes) are still refused. "-123456" has
  // seven characters but is negative, and leading blanks do not hide the sign. The text need not
  // be a usable address.
  struct Case {
    const char* name;
    std::vector<std::string> switches;
    bool update;
    std::string reply;  // the reply as the log and the download see it
  } cases[] = {
      {"zero", {"--version-reply", "0"}, false, "0"},
      {"minus one", {"--version-reply=-1"}, false, "-1"},
      {"five digits", {"--version-reply", "12345"}, false, "12345"},
      {"long negative number", {"--version-reply=-123456"}, false, "-123456"},
      {"five characters of three bytes", {"--version-reply", "中文中文中"}, false, "中文中文中"},
      {"empty", {"--version-reply", ""}, false, ""},
      {"six digits", {"--version-reply", "123456"}, true, "123456"},
      {"address with a line break", {"--version-reply", "http://h/b\\n"}, true, "http://h/b\n"},
      {"blank then a negative number", {"--version-reply", " \\t-7 and more"}, false, " \t-7 and more"},
      {"garbage", {"--fail", "version-garbage"}, true, "garbage:::not-an-address"},
      {"another scheme", {"--fail", "version-file"}, true, "file:///etc/passwd"},
      {"1023 bytes", {"--version-reply", address1023}, true, address1023},
      {"1024 bytes or more is no reply", {"--version-reply", address1023 + "b"}, false, ""},
      {"offer for an older client", {"--offer", VeltriskExe(), "--offer-version", "1.0.2.0"}, true,
       "<offer>"},
      {"no offer for this version", {"--offer", VeltriskExe(), "--offer-version", "1.0.1.0"}, false, "0"},
  };
  // The rows are taken by non-const reference because the offer's address is filled in during the
  // loop.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Simulator simulator(c.switches);
    // The simulator's base address is known once it runs, so the placeholder can't be resolved in
    // the table.
    if (c.reply == "<offer>") c.reply = simulator.base() + "/builds/veltrisk";
    const Outcome outcome = Check(simulator.base());
    EXPECT_EQ(outcome.update, c.update);
    if (c.update) {
      // With an update the log stops at the reply. The closing lines belong to a check that ends
      // without one, so this exact comparison also fails if they appear.
      EXPECT_EQ(outcome.log, (std::vector<std::string>{"Http QueryInfoStatusCode:200",
                                                       "Server response check version msg:" + c.reply}));
      EXPECT_EQ(outcome.reply, c.reply);
    } else {
      EXPECT_EQ(outcome.log, NoUpdateLines("200", c.reply));
      EXPECT_EQ(outcome.reply, "");
    }
    // The closing quote matters: it proves that the request ended right after the version, with
    // nothing appended.
    EXPECT_NE(simulator.Log().find("'/" + kQueryPath + "1.0.1.0'"), std::string::npos)
        << simulator.Log();
  }
}

TEST_F(VersionQuery, ErrorStatusAndFailedConnectionsMeanNoUpdate) {
  {
    // The inner block ends this simulator before the next checks. The error page's body is not
    // taken as a reply, which is why the logged reply is empty.
    Simulator simulator({"--fail", "version-404"});
    EXPECT_EQ(Check(simulator.base()).log, NoUpdateLines("404", ""));
  }
  // The "N" stands where libcurl prints the elapsed milliseconds, so this comparison relies on
  // ReadLogMessages giving the line without the real number.
  const std::vector<std::string> refused = {
      "Try Download File Exception",
      "Failed to connect to 127.0.0.1 port 1 after N ms: Couldn't connect to server",
      "Server response check version msg:", "Finish Update.", kEnd};
  const Outcome outcome = Check("http://127.0.0.1:1");
  EXPECT_FALSE(outcome.update);
  EXPECT_EQ(outcome.log, refused);

  // A build without version information asks with that text, blanks and all; an address with
  // blanks is no address to libcurl, so that check fails before anything is sent.
  Simulator simulator({"--version-reply", "http://127.0.0.1:1/b"});
  // The simulator would answer with an address of 20 characters, long enough to count as an
  // update. An empty reply here therefore shows that the answer was not fetched.
  EXPECT_EQ(Check(simulator.base(), "None VerSion Supprot").log,
            (std::vector<std::string>{"Try Download File Exception",
                                      "URL using bad/illegal format or missing URL",
                                      "Server response check version msg:", "Finish Update.", kEnd}));
}

TEST_F(VersionQuery, AServiceWhoseCertificateNobodyTrustsNeverHearsTheQuestion) {
  Simulator untrusted(SelfSignedHttpsSwitches());
  const Outcome outcome = Check(untrusted.base());
  EXPECT_FALSE(outcome.update);
  EXPECT_EQ(outcome.log, (std::vector<std::string>{"Try Download File Exception",
                                                   "SSL certificate problem: self-signed certificate",
                                                   "Server response check version msg:", "Finish Update.", kEnd}));
  // A request is logged before it is answered.
  EXPECT_EQ(untrusted.Log().find("GET /"), std::string::npos) << untrusted.Log();
}

TEST_F(VersionQuery, OnlyTheBodyOfAFinalAnswerIsAReply) {
  // These cases have no status line: without a final head there is no status to check, and the
  // error takes its place.
  const auto refused = [](const std::string& error) {
    return std::vector<std::string>{"Try Download File Exception", error, "Server response check version msg:", "Finish Update.", kEnd};
  };
  // Behind each head the service sends its offer, which is taken only after a checked status.
  struct Case {
    const char* failure;
    bool update;
    // A 100 head is skipped and the 200 after it is the one logged, while a 101 head is not
    // accepted as a final answer.
    std::vector<std::string> log;  // "<offer>" stands for the offer's address
  } cases[] = {
      {"interim-101", false, refused("No final answer from the server (its last head: status 101)")},
      {"interim-100", true, {"Http QueryInfoStatusCode:200", "Server response check version msg:<offer>"}},
      {"interim-100-only", false, refused("Empty reply from server")},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.failure);
    Simulator simulator({"--offer", VeltriskExe(), "--offer-version", "1.0.2.0", "--fail", c.failure});
    const std::string offer = simulator.base() + "/builds/veltrisk";
    for (std::string& line : c.log) {
      // The placeholder is seven characters long and ends_with guarantees that many, so the
      // subtraction can't wrap.
      if (line.ends_with("<offer>")) line.replace(line.size() - 7, 7, offer);
    }
    const Outcome outcome = Check(simulator.base());
    EXPECT_EQ(outcome.update, c.update);
    EXPECT_EQ(outcome.log, c.log);
    EXPECT_EQ(outcome.reply, c.update ? offer : "");
  }
}

// Runs in real time, so it takes about half a minute. No head arrives, hence no status line before
// the error.
TEST_F(VersionQuery, ServiceThatAcceptsAndThenStaysSilentIsGivenUpAfterThirtySeconds) {
  Simulator simulator({"--fail", "version-stall"});
  const Outcome outcome = Check(simulator.base());
  EXPECT_FALSE(outcome.update);
  EXPECT_EQ(outcome.log,
            (std::vector<std::string>{"Try Download File Exception", kStalled,
                                      "Server response check version msg:", "Finish Update.", kEnd}));
}

TEST_F(VersionQuery, AQuestionDroppedWhileTheServiceIsSilentEndsAsNoUpdate) {
  // Not stopped, the silence would end it after thirty seconds as a stall. The service logs no
  // request it holds, so the drop comes a while after the question.
  Simulator simulator({"--fail", "version-stall"});
  std::atomic<bool> stop{false};
  std::thread dropper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    stop = true;
  });
  const Outcome outcome = Check(simulator.base(), "1.0.1.0", &stop);
  dropper.join();
  EXPECT_FALSE(outcome.update);
  EXPECT_EQ(outcome.log, (std::vector<std::string>{"Server response check version msg:", "Finish Update.", kEnd}));
}

TEST_F(VersionQuery, ServiceThatTricklesItsReplyIsGivenUpAfterFortyFiveSeconds) {
  // Four bytes a second never count as a stall; the query's own deadline ends it.
  Simulator simulator({"--fail", "version-trickle"});
  const Outcome outcome = Check(simulator.base());
  EXPECT_FALSE(outcome.update);
  // The head did arrive, so status 200 is logged before the error. The part of the reply received
  // by then is dropped, and the reply line is empty.
  EXPECT_EQ(outcome.log, (std::vector<std::string>{"Http QueryInfoStatusCode:200", "Try Download File Exception",
                                                   "Version service did not answer within 45 seconds",
                                                   "Server response check version msg:", "Finish Update.", kEnd}));
}

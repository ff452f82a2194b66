// Downloads that fail, from real HTTP exchanges with the simulator: each leaves its lines in the
// log and answers that no build is there to take, so the launcher goes on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "base/app_paths.h"
#include "tests/support/temp_home.h"
#include "tests/update/update_fixture.h"
#include "platform/file_md5.h"
#include "update/build_download.h"

using namespace testing_support;
using namespace update_testing;

namespace {

const std::string kStalled = "Operation too slow. Less than 1 bytes/sec transferred the last 30 seconds";

// The offered build: the real program, so its size is that of a real download.
std::string OfferedBuild() {
  const std::string path = ProcessHome().root() + "/offered/veltrisk-1.0.2.0";
  if (!PathExists(path)) MakeBuild(path, "1.0.2.0", "http://127.0.0.1:1", "");
  return path;
}

std::string OfferedSize() { return std::to_string(std::filesystem::file_size(OfferedBuild())); }

struct Download {
  std::vector<std::string> log;
  std::optional<std::string> tempContent;  // nothing when no temporary build remains
};

// One download, prepared as a check prepares it, into an empty log; `prepare` runs once the cache
// folder is cleaned, with the temporary build's path.
Download RunDownload(const std::string& address,
                     const std::function<void(const std::string&)>& prepare = {},
                     std::chrono::milliseconds deadline = kDownloadDeadline,
                     const std::atomic<bool>* stop = nullptr) {
  MakeFolders(ResourceFolder());
  std::remove(UpdateLogPath().c_str());
  PrepareBuildDownload();
  if (prepare) prepare(TemporaryUpdateBuildPath());
  EXPECT_FALSE(DownloadNewBuild(address, {}, deadline, stop));
  Download result{ReadLogMessages(UpdateLogPath()), std::nullopt};
  if (std::filesystem::is_regular_file(TemporaryUpdateBuildPath())) {
    result.tempContent = ReadFile(TemporaryUpdateBuildPath());
  }
  return result;
}

std::vector<std::string> Lines(const std::string& address, std::vector<std::string> after) {
  after.insert(after.begin(), "ExcuUpdate,URL=" + address);
  return after;
}

}  // namespace

class DownloadUpdate : public update_testing::FreshUserData {};

TEST_F(DownloadUpdate, ServerFailuresAndBodiesBeyondTheirBoundsEndTheDownloadWithTheirLines) {
  const std::string length = "Content length:" + OfferedSize();
  struct Case {
    const char* name;
    const char* failure;
    std::vector<std::string> lines;
    std::optional<std::size_t> tempSize;
  } cases[] = {
      {"status 404", "build-404", {"Http QueryInfoStatusCode:404"}, std::nullopt},
      {"no Content-Length",
       "no-length",
       {"Http QueryInfoStatusCode:200", "Content length:0",
        "ERROR!Before download dwFileSize == dwToatlSize,exit"},
       0},
      // The partial build stays for the next check to delete.
      {"body one byte short", "short", {"Http QueryInfoStatusCode:200", length},
       std::stoul(OfferedSize()) - 1},
      // Refused on its announcement: the file is not even made.
      {"a tebibyte announced and streamed without end",
       "endless",
       {"Http QueryInfoStatusCode:200", "Content length:1099511627776",
        "ERROR!Content length above 268435456 bytes, download refused."},
       std::nullopt},
      // Chunked transfer overrides the announced length; what goes beyond is refused.
      {"more than announced",
       "overlong",
       {"Http QueryInfoStatusCode:200", length, "ERROR!Body longer than its content length, download refused."},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Simulator simulator({"--offer", OfferedBuild(), "--offer-version", "1.0.2.0", "--fail", c.failure});
    const std::string address = simulator.base() + "/builds/veltrisk-1.0.2.0";
    const Download download = RunDownload(address);
    EXPECT_EQ(download.log, Lines(address, c.lines));
    ASSERT_EQ(download.tempContent.has_value(), c.tempSize.has_value());
    if (c.tempSize) {
      EXPECT_EQ(download.tempContent->size(), *c.tempSize);
      EXPECT_EQ(*download.tempContent, ReadFile(OfferedBuild()).substr(0, *c.tempSize));
    }
  }
}

TEST_F(DownloadUpdate, OnlyAFinalAnswerIsWrittenToTheBuildFile) {
  const std::string size = OfferedSize();
  const auto refused = [](const std::string& error) {
    return std::vector<std::string>{"Try Download File Exception", error};
  };
  struct Case {
    const char* failure;
    std::vector<std::string> lines;
  } cases[] = {
      // The build's bytes follow the 101 as if they were its body: no file is made for them.
      {"interim-101", refused("No final answer from the server (its last head: status 101)")},
      // The test build is unsigned, so the whole download ends in the signature check.
      {"interim-100",
       {"Http QueryInfoStatusCode:200", "Content length:" + size, "Finish download,file size=" + size,
        "Finish download,file md5=" + platform::FileMd5Hex(OfferedBuild()), "Signature check failed, update refused."}},
      {"interim-100-only", refused("Empty reply from server")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    Simulator simulator({"--offer", OfferedBuild(), "--offer-version", "1.0.2.0", "--fail", c.failure});
    const std::string address = simulator.base() + "/builds/veltrisk-1.0.2.0";
    const Download download = RunDownload(address);
    EXPECT_EQ(download.log, Lines(address, c.lines));
    EXPECT_FALSE(download.tempContent.has_value());
  }
}

TEST_F(DownloadUpdate, DownloadThatTricklesIsGivenUpAtItsDeadline) {
  // Four bytes a second never count as a stall; the deadline ends it all the same. The product's
  // deadline is ten minutes; the test gives a shorter one.
  Simulator simulator({"--offer", OfferedBuild(), "--offer-version", "1.0.2.0", "--fail", "trickle"});
  const std::string address = simulator.base() + "/builds/veltrisk-1.0.2.0";
  const Download download = RunDownload(address, {}, std::chrono::seconds(3));
  EXPECT_EQ(download.log,
            Lines(address, {"Http QueryInfoStatusCode:200", "Content length:" + OfferedSize(),
                            "ERROR!Download not finished within 3 seconds, download refused."}));
  // What arrived stays for the next check to delete, as after a stall.
  ASSERT_TRUE(download.tempContent.has_value());
  EXPECT_LE(download.tempContent->size(), 16u);
  EXPECT_EQ(*download.tempContent, ReadFile(OfferedBuild()).substr(0, download.tempContent->size()));
}

TEST_F(DownloadUpdate, ReplyIsFetchedWithoutTheWhiteSpaceAroundItAndWithInnerBlanksEncoded) {
  const std::string build = ProcessHome().root() + "/offered/veltrisk 1.0.2.0";
  if (!PathExists(build)) std::filesystem::copy_file(OfferedBuild(), build);
  Simulator simulator({"--offer", build, "--offer-version", "1.0.2.0"});
  const std::string size = OfferedSize();
  const std::string address = simulator.base() + "/builds/veltrisk 1.0.2.0";
  for (const std::string& reply : {address + "\n", " " + address + "\t \n", "\t" + address + "\r"}) {
    SCOPED_TRACE(reply);
    const Download download = RunDownload(reply);
    // The log keeps the reply exactly; the test build is unsigned, so the whole download ends in
    // the signature check.
    EXPECT_EQ(download.log, Lines(reply, {"Http QueryInfoStatusCode:200", "Content length:" + size,
                                          "Finish download,file size=" + size,
                                          "Finish download,file md5=" + platform::FileMd5Hex(build),
                                          "Signature check failed, update refused."}));
    EXPECT_FALSE(download.tempContent.has_value());
  }
  EXPECT_NE(simulator.Log().find("GET /builds/veltrisk%201.0.2.0 "), std::string::npos) << simulator.Log();
}

TEST_F(DownloadUpdate, AddressesThatAreNoHttpAddressFailInLibcurlsWords) {
  Simulator simulator({"--offer", OfferedBuild(), "--offer-version", "1.0.2.0"});
  struct Case {
    std::string address;
    std::string error;
  } cases[] = {
      {"http://127.0.0.1:1/builds/x",
       "Failed to connect to 127.0.0.1 port 1 after N ms: Couldn't connect to server"},
      {"file:///etc/passwd", "Protocol \"file\" not supported or disabled in libcurl"},
      {"garbage:::not-an-address", "URL using bad/illegal format or missing URL"},
        // White space around the address is not part of it, but one inside stays and is refused.
      {simulator.base() + "/builds/veltrisk\n-1.0.2.0", "URL using bad/illegal format or missing URL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const Download download = RunDownload(c.address);
    EXPECT_EQ(download.log, Lines(c.address, {"Try Download File Exception", c.error}));
    EXPECT_FALSE(download.tempContent.has_value());
  }
}

TEST_F(DownloadUpdate, TemporaryBuildThatCannotBeWrittenEndsTheDownload) {
  Simulator simulator({"--offer", OfferedBuild(), "--offer-version", "1.0.2.0"});
  const std::string address = simulator.base() + "/builds/veltrisk-1.0.2.0";
  const std::string length = "Content length:" + OfferedSize();

  // Cannot be opened: a folder stands where the build would go.
  Download download = RunDownload(address, [](const std::string& temp) { MakeFolders(temp); });
  EXPECT_EQ(download.log, Lines(address, {"Http QueryInfoStatusCode:200", length}));

  // Opened, but every write fails as on a full disk.
  download = RunDownload(address, [](const std::string& temp) {
    std::filesystem::remove(temp);
    std::filesystem::create_symlink("/dev/full", temp);
  });
  EXPECT_EQ(download.log, Lines(address, {"Http QueryInfoStatusCode:200", length,
                                          "Try Download File Exception", "No space left on device"}));
}

TEST_F(DownloadUpdate, BuildThatStallsAfterItsHeadIsGivenUpAfterThirtySeconds) {
  Simulator simulator({"--offer", OfferedBuild(), "--offer-version", "1.0.2.0", "--fail", "stall"});
  const std::string address = simulator.base() + "/builds/veltrisk-1.0.2.0";
  const Download download = RunDownload(address);
  EXPECT_EQ(download.log,
            Lines(address, {"Http QueryInfoStatusCode:200", "Content length:" + OfferedSize(),
                            "Try Download File Exception", kStalled}));
  ASSERT_TRUE(download.tempContent.has_value());
  EXPECT_EQ(*download.tempContent, "");
}

TEST_F(DownloadUpdate, ADroppedDownloadEndsWithinAboutASecondAndLeavesNothing) {
  // Dropped while bytes trickle in, and while the server is silent after its head (libcurl then
  // looks in only about once a second). Not stopped, the first would end at its deadline and the
  // second as a stall, each with its own line.
  struct Case {
    const char* failure;
    std::uintmax_t bytesBeforeTheDrop;
  } cases[] = {{"trickle", 8}, {"stall", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    Simulator simulator({"--offer", OfferedBuild(), "--offer-version", "1.0.2.0", "--fail", c.failure});
    const std::string address = simulator.base() + "/builds/veltrisk-1.0.2.0";
    std::atomic<bool> stop{false};
    std::thread dropper;
    const Download download = RunDownload(
        address,
        [&](const std::string& temp) {
          dropper = std::thread([&stop, temp, bytes = c.bytesBeforeTheDrop] {
            // The file is made once the head is in.
            std::error_code ignored;
            for (int waited = 0; waited < 600 && !(std::filesystem::exists(temp) &&
                                                   std::filesystem::file_size(temp, ignored) >= bytes);
                 ++waited) {
              std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            stop = true;
          });
        },
        std::chrono::seconds(20), &stop);
    dropper.join();
    EXPECT_EQ(download.log, Lines(address, {"Http QueryInfoStatusCode:200", "Content length:" + OfferedSize(),
                                            "Download dropped: the login ended before it finished."}));
    EXPECT_FALSE(download.tempContent.has_value());
  }
}

TEST_F(DownloadUpdate, RedirectsAreFollowedOnlyToHttpAddresses) {
  Simulator mirror({"--offer", OfferedBuild(), "--offer-version", "1.0.2.0"});
  const std::string size = OfferedSize();
  struct Case {
    std::string target;
    std::vector<std::string> lines;
  } cases[] = {
      // The head that counts is the final one. The test program is unsigned, so the complete
      // download is refused in the end.
      {mirror.base() + "/builds/veltrisk-1.0.2.0",
       {"Http QueryInfoStatusCode:200", "Content length:" + size, "Finish download,file size=" + size,
        "Finish download,file md5=" + platform::FileMd5Hex(OfferedBuild()), "Signature check failed, update refused."}},
      {"file:///etc/passwd",
       {"Try Download File Exception", "Protocol \"file\" not supported or disabled in libcurl"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Simulator simulator(
        {"--offer", OfferedBuild(), "--offer-version", "1.0.2.0", "--build-redirect", c.target});
    const std::string address = simulator.base() + "/builds/veltrisk-1.0.2.0";
    const Download download = RunDownload(address);
    EXPECT_EQ(download.log, Lines(address, c.lines));
    EXPECT_FALSE(download.tempContent.has_value());
  }
}

TEST_F(DownloadUpdate, PreparingMakesTheCacheFolderAndDeletesABuildLeftOver) {
  PrepareBuildDownload();
  EXPECT_TRUE(PathExists(CacheFolder()));
  // A build left by an earlier check is gone before anything is asked.
  WriteFile(TemporaryUpdateBuildPath(), "left over");
  PrepareBuildDownload();
  EXPECT_FALSE(PathExists(TemporaryUpdateBuildPath()));
}

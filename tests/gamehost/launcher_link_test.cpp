// The launcher's game host on its end of the link, started by this test as the launcher starts it:
// what is no message ends it cleanly with a trace line, and no process but the game host holds its
// end of the link, not even the engine's processes it starts.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/game_link.h"
#include "platform/packet_link.h"
#include "tests/support/child_process.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"

using namespace testing_support;

namespace {

constexpr int kEndBoundMs = 30000;

// Every process holding the socket `inode`.
std::vector<pid_t> HoldersOf(ino_t inode) {
  const std::string wanted = "socket:[" + std::to_string(inode) + "]";
  std::vector<pid_t> holders;
  DIR* processes = opendir("/proc");
  while (dirent* process = readdir(processes)) {
    const pid_t pid = std::atoi(process->d_name);
    if (pid <= 0) continue;
    const std::string folder = "/proc/" + std::string(process->d_name) + "/fd";
    DIR* fds = opendir(folder.c_str());
    if (fds == nullptr) continue;
    while (dirent* fd = readdir(fds)) {
      char target[64] = {};
      if (readlink((folder + "/" + fd->d_name).c_str(), target, sizeof target - 1) > 0 && wanted == target) {
        holders.push_back(pid);
        break;
      }
    }
    closedir(fds);
  }
  closedir(processes);
  return holders;
}

class LauncherLink : public ::testing::Test {
 protected:
  void SetUp() override {
    gui_test::StartGui();
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
    struct stat hostsEnd {};
    ASSERT_EQ(fstat(ends[1], &hostsEnd), 0);
    hostsEnd_ = hostsEnd.st_ino;
    link_ = ends[0];
    host_ = std::make_unique<ChildProcess>(VeltriskExe(), std::vector<std::string>{"\"" + VeltriskExe() + "\"", "-standbyHost"},
                                           ends[1]);
    close(ends[1]);
  }
  void TearDown() override { close(link_); }

  void Send(std::string_view packet) { ASSERT_TRUE(platform::SendPacket(link_, packet)); }

  int link_ = -1;
  ino_t hostsEnd_ = 0;
  std::unique_ptr<ChildProcess> host_;
};

TEST_F(LauncherLink, AFirstWordThatIsNotBeginEndsTheGameHostBeforeAnythingComesUp) {
  Send(WriteMessage(game_link::LoadGame{"http://p/play_gamecode/veltris/"}));
  EXPECT_EQ(host_->WaitForExit(kEndBoundMs), 0) << host_->Stderr();
  EXPECT_EQ(host_->Stderr().find("WebKit"), std::string::npos) << host_->Stderr();
}

TEST_F(LauncherLink, WhatIsNoMessageEndsTheLinkWithATraceLineAndTheGameHostCleanly) {
  Send(WriteMessage(game_link::Begin{}));
  Send(WriteMessage(game_link::ShowLogin{"about:blank"}));
  // Up, with the login page's web process: only the game host holds its end. The page's
  // navigation waits for the launcher's word, which this test gives.
  ASSERT_TRUE(gui_test::PumpUntil(
      [&] {
        std::string packet;
        bool timedOut = false;
        if (platform::ReceivePacketWithin(link_, 10, packet, timedOut) == platform::PacketReceived::kPacket) {
          if (const std::optional<ToLauncher> message = ReadToLauncher(packet)) {
            if (const auto* asked = std::get_if<game_link::NavigationAsked>(&*message)) {
              Send(WriteMessage(game_link::NavigationAnswer{asked->serial, true}));
            }
          }
        }
        return EngineWebProcessOf(host_->pid()) != 0;
      },
      60000))
      << host_->Stderr();
  EXPECT_EQ(HoldersOf(hostsEnd_), std::vector<pid_t>{host_->pid()});

  Send("Fx");
  EXPECT_EQ(host_->WaitForExit(kEndBoundMs), 0) << host_->Stderr();
  EXPECT_NE(host_->Stderr().find("The launcher's link carried a packet of 2 bytes, type 70, no message; the link ends.\n"),
            std::string::npos)
      << host_->Stderr();
}

}  // namespace

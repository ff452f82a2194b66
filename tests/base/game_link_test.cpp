// The launcher and its game host speak in typed messages on a packet link: each survives the trip
// exactly, and a packet that is not exactly one message is refused, never half read.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include "base/game_link.h"
#include "platform/packet_link.h"

namespace {

TEST(GameLink, EveryMessageArrivesAsItWasSent) {
  const ToGameHost toGameHost[] = {
      game_link::Begin{},
      game_link::ShowLogin{"http://p/client/gamecode/veltris/?mac=00-11"},
      game_link::NavigationAnswer{0xfffffffeu, true},
      game_link::NavigationAnswer{0, false},
      game_link::EndLogin{},
      game_link::LoadGame{"http://p/play_gamecode/?svname=S1&x=-u"},
      game_link::LoadGame{"http://p/?a=-spCookie=1 -standbyHost%2D\n\t\x01"},
      game_link::LoadGame{std::string("http://p/?nul=\0after", 20)},
      game_link::ShowGame{0x80000001u},
      game_link::Reload{},
      game_link::Fit{true},
      game_link::Fit{false},
      game_link::ClearCaches{},
      game_link::Close{},
  };
  for (const ToGameHost& message : toGameHost) {
    const std::optional<ToGameHost> read = ReadToGameHost(WriteMessage(message));
    ASSERT_TRUE(read.has_value()) << message.index();
    EXPECT_EQ(read->index(), message.index());
    EXPECT_EQ(WriteMessage(*read), WriteMessage(message));
  }
  EXPECT_EQ(std::get<game_link::LoadGame>(*ReadToGameHost(WriteMessage(toGameHost[7]))).address.size(), 20u);
  EXPECT_EQ(std::get<game_link::ShowGame>(*ReadToGameHost(WriteMessage(toGameHost[8]))).mainWindow, 0x80000001u);
  const auto answer = std::get<game_link::NavigationAnswer>(*ReadToGameHost(WriteMessage(toGameHost[2])));
  EXPECT_EQ(answer.serial, 0xfffffffeu);
  EXPECT_TRUE(answer.proceed);

  const ToLauncher toLauncher[] = {game_link::LoginWindowShown{0x1e00003},
                                   game_link::NavigationAsked{7, "http://p/?login=1"},
                                   game_link::LoginDocumentLoaded{"http://p/client/"},
                                   game_link::LoginDocumentLoaded{""},
                                   game_link::GameWindowShown{0x1e00007},
                                   game_link::PageFullScreen{true},
                                   game_link::PageFullScreen{false},
                                   game_link::CachesCleared{true},
                                   game_link::CachesCleared{false},
                                   game_link::Closing{}};
  for (const ToLauncher& message : toLauncher) {
    const std::optional<ToLauncher> read = ReadToLauncher(WriteMessage(message));
    ASSERT_TRUE(read.has_value()) << message.index();
    EXPECT_EQ(WriteMessage(*read), WriteMessage(message));
  }
}

TEST(GameLink, APacketThatIsNotExactlyOneMessageIsRefused) {
  const std::string window(4, '\7');
  for (const std::string& packet : std::vector<std::string>{
           "",                                   // nothing
           "A ",                                 // a word to begin with a field
           "B",                                  // a game without its address
           "C" + window.substr(1),               // a window one byte short
           "C" + window + "x",                   // and one byte long
           std::string("C\0\0\0\0", 5),          // no window
           "E", "E\2", "E\1\1",                  // a flag missing, not 0 or 1, twice
           "H",                                  // a login page without its address
           "I" + window, "I" + window + "\2",    // an answer without its decision, or a wrong one
           "Z",                                  // a type nobody sends
           "a" + window,                         // the game host's message, sent to the game host
       }) {
    EXPECT_FALSE(ReadToGameHost(packet).has_value()) << DescribePacket(packet);
  }
  for (const std::string& packet : std::vector<std::string>{"", "A", "a", "a" + window + "x", "b\3", "dd", "f" + window}) {
    EXPECT_FALSE(ReadToLauncher(packet).has_value()) << DescribePacket(packet);
  }
}

// The link keeps packets whole: two sends are two packets, never one stream, and a packet longer
// than the link takes is not delivered cut as if it were whole.
TEST(PacketLink, KeepsPacketsWholeAndRefusesOversizedOnes) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
  ASSERT_TRUE(platform::SendPacket(ends[0], "first"));
  ASSERT_TRUE(platform::SendPacket(ends[0], "second"));
  EXPECT_FALSE(platform::SendPacket(ends[0], std::string(platform::kLargestPacket + 1, 'x')));
  std::string packet;
  ASSERT_EQ(platform::ReceivePacket(ends[1], packet), platform::PacketReceived::kPacket);
  EXPECT_EQ(packet, "first");
  ASSERT_EQ(platform::ReceivePacket(ends[1], packet), platform::PacketReceived::kPacket);
  EXPECT_EQ(packet, "second");

  // Another program's sender on the same kind of link, with a packet too long for ours.
  const std::string oversized(platform::kLargestPacket + 100, 'y');
  ASSERT_EQ(send(ends[0], oversized.data(), oversized.size(), 0), static_cast<ssize_t>(oversized.size()));
  EXPECT_EQ(platform::ReceivePacket(ends[1], packet), platform::PacketReceived::kTooLong);

  bool timedOut = false;
  EXPECT_EQ(platform::ReceivePacketWithin(ends[1], 10, packet, timedOut), platform::PacketReceived::kEnded);
  EXPECT_TRUE(timedOut);
  close(ends[0]);
  EXPECT_EQ(platform::ReceivePacketWithin(ends[1], 1000, packet, timedOut), platform::PacketReceived::kEnded);
  EXPECT_FALSE(timedOut);
  close(ends[1]);
}

}  // namespace

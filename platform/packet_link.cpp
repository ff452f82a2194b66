#include "platform/packet_link.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// Above the descriptors the start report and the system's libraries take.
constexpr int kLowestMovedLink = 10;

bool IsPacketSocket(int fd) {
  int type = 0;
  socklen_t length = sizeof type;
  return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_SEQPACKET;
}

}  // namespace

ChildWithLink StartProcessWithLink(const std::string& program, std::string_view commandLine) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return {};
  const ProcessId child = StartProcess(program, commandLine, ends[1]);
  close(ends[1]);
  if (child == 0) {
    close(ends[0]);
    return {};
  }
  return {child, ends[0]};
}

int TakeParentLink() {
  if (!IsPacketSocket(STDIN_FILENO)) return -1;
  const int link = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, kLowestMovedLink);
  if (link < 0) return -1;
  // Whatever this process starts (the engine's processes among them) inherits standard input.
  const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (nothing >= 0) {
    dup2(nothing, STDIN_FILENO);
    close(nothing);
  } else {
    close(STDIN_FILENO);
  }
  return link;
}

bool SendPacket(int link, std::string_view packet) {
  if (link < 0 || packet.size() > kLargestPacket) return false;
  for (;;) {
    const ssize_t sent = send(link, packet.data(), packet.size(), MSG_NOSIGNAL | MSG_EOR);
    if (sent < 0 && errno == EINTR) continue;
    return sent == static_cast<ssize_t>(packet.size());
  }
}

PacketReceived ReceivePacket(int link, std::string& packet) {
  bool timedOut = false;
  return ReceivePacketWithin(link, -1, packet, timedOut);
}

PacketReceived ReceivePacketWithin(int link, int timeoutMs, std::string& packet, bool& timedOut) {
  timedOut = false;
  packet.clear();
  if (link < 0) return PacketReceived::kEnded;
  pollfd waiting{link, POLLIN, 0};
  int ready = 0;
  do {
    ready = poll(&waiting, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) timedOut = true;
  if (ready <= 0) return PacketReceived::kEnded;
  packet.resize(kLargestPacket);
  ssize_t received = 0;
  do {
    received = recv(link, packet.data(), packet.size(), MSG_TRUNC);
  } while (received < 0 && errno == EINTR);
  // An empty read is the other side's end: a packet of ours is never empty.
  if (received <= 0) {
    packet.clear();
    return PacketReceived::kEnded;
  }
  if (static_cast<std::size_t>(received) > kLargestPacket) {
    packet.clear();
    return PacketReceived::kTooLong;
  }
  packet.resize(static_cast<std::size_t>(received));
  return PacketReceived::kPacket;
}

}  // namespace platform

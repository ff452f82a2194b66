#pragma once
// A private link between a process and a child it starts: a socket pair of whole packets
// (SOCK_SEQPACKET), so every send arrives as one message, never split or joined. The child finds
// its end as its standard input and takes it from there at once (TakeParentLink), before any thread
// or child of its own exists: the end moves to a descriptor nothing started later inherits, and
// standard input becomes /dev/null. The parent's end is close-on-exec from the start. So no third
// process ever holds the link, and a side that ends, however it ends, closes its end: the other
// side then reads the link's end.
//
//   const platform::ChildWithLink child = platform::StartProcessWithLink(exe, line);
//   platform::SendPacket(child.link, packet);               // in the parent
//   const int link = platform::TakeParentLink();            // in the child, first thing
//   platform::ReceivePacket(link, packet);

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/process.h"

namespace platform {

struct ChildWithLink {
  ProcessId process = 0;  // 0 when the start failed
  int link = -1;          // the parent's end, -1 when the start failed; the parent closes it
};

// Starts the child as StartProcess does, its standard input the child's end of the link.
ChildWithLink StartProcessWithLink(const std::string& program, std::string_view commandLine);

// The child's end, moved off standard input; -1 when standard input is no such link (the process
// was started otherwise). Once, before any thread.
int TakeParentLink();

// A packet is at most this long; a longer one is refused by the sender and ends the link at the
// receiver.
inline constexpr std::size_t kLargestPacket = 64 * 1024;

// Sends one packet; false when the other side has ended (without a SIGPIPE) or it is too long.
// Any thread: a packet is never interleaved with another.
bool SendPacket(int link, std::string_view packet);

enum class PacketReceived {
  kPacket,   // `packet` holds it
  kEnded,    // the other side has ended, or the link failed
  kTooLong,  // a packet longer than kLargestPacket, cut: the link is not to be trusted further
};

// Waits for the next packet, without CPU while it waits.
PacketReceived ReceivePacket(int link, std::string& packet);

// As ReceivePacket, waiting at most `timeoutMs`: kEnded also when nothing came in time, which
// `timedOut` then says.
PacketReceived ReceivePacketWithin(int link, int timeoutMs, std::string& packet, bool& timedOut);

}  // namespace platform

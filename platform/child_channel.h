#pragma once
// A private byte stream between a process and a child it starts: one end of a stream socket pair
// becomes the child's standard input, the other stays with the parent, close-on-exec, so no other
// process inherits it. Nothing else can reach the stream, and a side that ends, however it ends,
// closes its end: the other side then reads the end of the stream.
//
//   const platform::ChildWithChannel child = platform::StartProcessWithChannel(exe, line);
//   platform::SendOnChannel(child.channel, record);             // in the parent
//   platform::ReceiveOnChannel(platform::kParentChannel, '\0', record);  // in the child

#include <string>
#include <string_view>

#include "platform/process.h"

namespace platform {

struct ChildWithChannel {
  ProcessId process = 0;  // 0 when the start failed
  int channel = -1;       // the parent's end, -1 when the start failed; the parent closes it
};

// Starts the child as StartProcess does, its standard input the child's end of the stream.
ChildWithChannel StartProcessWithChannel(const std::string& program, std::string_view commandLine);

// Where a child started with a channel finds its end.
inline constexpr int kParentChannel = 0;

// Writes all of `bytes`; false when the other side has ended (without a SIGPIPE).
bool SendOnChannel(int channel, std::string_view bytes);

// Waits for the bytes up to `terminator` (not kept in `record`); false when the stream ends first
// or fails. Costs no CPU while it waits.
bool ReceiveOnChannel(int channel, char terminator, std::string& record);

}  // namespace platform

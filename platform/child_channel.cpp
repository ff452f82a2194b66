/*
 * Starts a child on one end of a socket pair and moves bytes over the pair, with loops that carry
 * on after partial sends and interruptions.
 */
#include "platform/child_channel.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/files.h"

namespace platform {

ChildWithChannel StartProcessWithChannel(const std::string& program, std::string_view commandLine) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return {};
  const ProcessId child = StartProcess(program, commandLine, ends[1]);
  // Closed whether or not the start worked: a copy left open here would keep the parent from
  // reading the end of the stream when the child ends.
  close(ends[1]);
  if (child == 0) {
    close(ends[0]);
    return {};
  }
  return {child, ends[0]};
}

bool SendOnChannel(int channel, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(channel, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

bool ReceiveOnChannel(int channel, char terminator, std::string& record) {
  record.clear();
  // A byte at a time: what follows the terminator stays in the stream. Records are short.
  for (;;) {
    char byte = 0;
    // On false, `record` keeps the bytes that came before the end.
    if (ReadRetrying(channel, &byte, 1) != 1) return false;
    if (byte == terminator) return true;
    record += byte;
  }
}

}  // namespace platform

/*
 * Answers each connection with the bytes stored last, on one detached thread that serves
 * connections in turn. The first call of Address() starts it; SetResponse() swaps the bytes under
 * a lock, so a target sets its answer before making its request.
 */
#include "tests/fuzz/loopback_server.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace loopback_server {

namespace {

std::mutex g_lock;
std::string g_response;

void Serve(int listener) {
  for (;;) {
    const int connection = accept(listener, nullptr, nullptr);
    if (connection < 0) continue;
    // The request head, read to its end so closing does not reset the connection under it.
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = read(connection, buffer, sizeof buffer);
      if (got <= 0) break;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    std::string response;
    {
      // Copied under the lock and sent outside it, so a slow reader does not hold up
      // SetResponse().
      std::lock_guard<std::mutex> hold(g_lock);
      response = g_response;
    }
    for (std::size_t sent = 0; sent < response.size();) {
      // MSG_NOSIGNAL turns a client that hung up early into an error return; SIGPIPE would end the
      // fuzzing process.
      const ssize_t put = send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
      if (put <= 0) break;
      sent += static_cast<std::size_t>(put);
    }
    // Ends the answer, then drains what the client still sends until it closes, since closing with
    // unread input could reset the connection.
    shutdown(connection, SHUT_WR);
    while (read(connection, buffer, sizeof buffer) > 0) {
    }
    close(connection);
  }
}

std::string Start() {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port was left at 0, so the system picks a free one and getsockname reads it back.
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::abort();
  }
  std::thread(Serve, listener).detach();
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

}  // namespace

const std::string& Address() {
  static const std::string address = Start();
  return address;
}

void SetResponse(std::string bytes) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_response = std::move(bytes);
}

}  // namespace loopback_server

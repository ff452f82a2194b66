#pragma once
// A one-thread HTTP server on 127.0.0.1 for fuzz targets of the HTTP readers: every connection
// gets the bytes set last, word for word, and is closed. Started once per fuzzing process.

#include <string>

namespace loopback_server {

// "http://127.0.0.1:PORT"
const std::string& Address();
// What every following connection is answered with.
void SetResponse(std::string bytes);

}  // namespace loopback_server

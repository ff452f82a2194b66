#pragma once
// Waiting for an asynchronous answer on the thread that owns the default main context, as the
// synchronous calls of the program expect, without ever waiting for ever.

#include <functional>

namespace platform {

// Runs the default main context until `done` answers true or `timeoutMs` have passed; true when
// `done` answered true.
bool RunMainContextUntil(const std::function<bool()>& done, int timeoutMs);

}  // namespace platform

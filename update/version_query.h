#pragma once
// The version service's answer to "is there a build newer than mine?": a short text, either a
// status code (no update) or the address of the newer build.

#include <atomic>
#include <optional>
#include <string>

// Asks the service at `queryAddress` (its base address, "/", the query path and the running
// build's FileVersion). The address of the newer build exactly as the service sent it, or nothing
// when there is none, the service could not be asked or `stop` was raised (the question is then
// given up within about a second). Every step is logged; a "no update" closes the log's story of
// this check.
std::optional<std::string> AskForNewBuild(const std::string& queryAddress, const std::atomic<bool>* stop = nullptr);

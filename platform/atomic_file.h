#pragma once
// Whole-file replacement that never leaves a half-written file behind: the new content goes to a
// temporary file in the target's folder, is flushed, and is renamed over the target.

#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

// Returns 0 on success, otherwise the errno of the failing step; the target is then unchanged.
int WriteFileAtomically(const std::string& path, std::string_view content, mode_t mode = 0644);

// Copies `source` over `target` the same way, keeping mode 0755 (the copy is a program).
// Returns 0 on success, otherwise the errno of the failing step.
int CopyFileAtomically(const std::string& source, const std::string& target);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);

}  // namespace platform

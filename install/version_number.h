#pragma once
// Which of two copies of the program is the newer one, for the installation's "replace the
// installed copy" decision.

#include <optional>
#include <string>

#include "update/file_version.h"

// The version of the build at `path`; nothing for a missing file, one without version
// information, or one whose FileVersion is not four numbers.
std::optional<FileVersionNumbers> ExecutableVersion(const std::string& path);

// Whether the running copy is to replace the installed one: when the installed copy has no
// readable version (so a copy without version information is replaced by any running copy), or
// when the running copy's version is higher, compared number by number.
bool IsRunningCopyNewer(const std::optional<FileVersionNumbers>& installed,
                        const std::optional<FileVersionNumbers>& running);

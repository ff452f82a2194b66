#pragma once
// Which of two builds is the newer: the one rule behind every replacement of the installed build.
// The installation, the check of an offered build and the update-apply role all go by it, so
// whatever copy runs, the installed build is only ever replaced by a newer one, and an older copy
// started from elsewhere never downgrades it.

#include <optional>
#include <string>

#include "update/file_version.h"

// The version of the build at `path`; nothing for a missing file, one without version
// information, or one whose FileVersion is not four numbers.
std::optional<FileVersionNumbers> ExecutableVersion(const std::string& path);

// Whether a build of version `candidate` may replace the installed build of version `installed`:
// when the installed one has no readable version (so a copy without version information is
// replaced by any build), or when the candidate's version is higher, compared number by number.
bool MayReplaceInstalled(const std::optional<FileVersionNumbers>& candidate,
                         const std::optional<FileVersionNumbers>& installed);

// The same for the builds at two paths, for the self-update: logs why when the build at
// `buildPath` may not replace the installed one at `installedPath`.
bool IsNewerThanInstalled(const std::string& buildPath, const std::string& installedPath);

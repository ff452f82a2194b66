#pragma once
// A copy of the program older than the user's installed build hands over to that build at start.
// The package's copy in /usr/bin, or a download started again, is older than the build the
// installation has since updated to. Run as itself, it would ask the version service with its
// own old version, be offered the update again and fetch and install it at every start.
//
// Only to a build this copy trusts (update/build_trust.h: its signer or the next key it names,
// its own product), and only to a strictly newer one: a build never hands over to one that is not
// newer than itself, so no two copies can hand over to each other in turn.
//
//   if (HandOverToNewerInstalledBuild()) return;  // the installed build runs in our place

#include <optional>

#include "update/build_trust.h"
#include "update/file_version.h"

// What the hand-over asks of a build.
struct BuildFacts {
  BuildCredentials credentials;
  std::optional<FileVersionNumbers> version;
};

// Whether the running copy is to hand over to the installed build: the running copy trusts it,
// both have a version, and the installed one's is higher.
bool IsHandOverDue(const BuildFacts& running, const BuildFacts& installed);

// For the launcher at its start, before it asks the version service or installs anything: when
// the hand-over is due, starts the installed build with this process's arguments. True when it
// started; this process is then to end at once.
bool HandOverToNewerInstalledBuild();

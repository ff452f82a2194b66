#pragma once
// A folder that is the user's alone: mode 0700, every file in it 0600 and every folder in it 0700.
// Whatever later lands in it gets those modes too, from any process of the user and whatever its
// umask: each of its folders carries a default ACL of the owner alone, which the kernel applies
// to what is made there in place of the umask. On a file system without ACLs, what is made later
// keeps its writer's modes, behind a folder nobody else may enter.
//
//   platform::KeepFolderPrivate(home + "/.local/share/nurvo/webkit");

#include <string>

namespace platform {

// Makes `folder` when missing (missing parents 0700 too) and keeps it the user's alone. What an
// earlier program left there with wider modes is narrowed once, the first time; after that a
// call looks at the folder alone.
void KeepFolderPrivate(const std::string& folder);

}  // namespace platform

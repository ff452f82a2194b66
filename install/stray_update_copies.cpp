#include "install/stray_update_copies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/app_paths.h"
#include "platform/files.h"
#include "platform/xdg_folders.h"

void RemoveStrayUpdateCopies(const std::string& installed) {
  const std::string folder = platform::FolderOf(installed);
  const std::string name = platform::FileNameOf(installed);
  const std::string previous = platform::FileNameOf(PreviousBuildPath(installed));
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return;
  // The entries are looked at and removed through the folder's descriptor, so a folder moved
  // meanwhile cannot send the removal elsewhere.
  const int listingFd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
  platform::ForEachFolderEntry(listingFd, [&](const dirent& entry) {
    struct stat info {};
    if ((platform::IsNameWrittenBeside(name, entry.d_name) || entry.d_name == previous) &&
        ::fstatat(folderFd, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) {
      ::unlinkat(folderFd, entry.d_name, 0);
    }
    return true;
  });
  ::close(folderFd);
}

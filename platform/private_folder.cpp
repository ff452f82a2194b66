#include "platform/private_folder.h"

#include <cerrno>
#include <cstring>
#include <endian.h>
#include <fcntl.h>
#include <glib.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/files.h"

namespace platform {

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
constexpr const char* kDefaultAcl = "system.posix_acl_default";

// The kernel's form of the ACL "owner: everything, group and others: nothing".
struct OwnerOnlyAcl {
  posix_acl_xattr_header header;
  posix_acl_xattr_entry entries[3];
};

OwnerOnlyAcl MakeOwnerOnlyAcl() {
  const auto entry = [](unsigned tag, unsigned permissions) {
    return posix_acl_xattr_entry{htole16(tag), htole16(permissions), htole32(ACL_UNDEFINED_ID)};
  };
  return {{htole32(POSIX_ACL_XATTR_VERSION)},
          {entry(ACL_USER_OBJ, ACL_READ | ACL_WRITE | ACL_EXECUTE), entry(ACL_GROUP_OBJ, 0), entry(ACL_OTHER, 0)}};
}

const OwnerOnlyAcl kOwnerOnly = MakeOwnerOnlyAcl();

bool HasModeAndAcl(int folderFd) {
  struct stat info {};
  if (::fstat(folderFd, &info) != 0 || (info.st_mode & 07777) != kFolderMode) return false;
  OwnerOnlyAcl acl{};
  const ssize_t size = ::fgetxattr(folderFd, kDefaultAcl, &acl, sizeof acl);
  // Without ACLs in the file system, the mode is all there is to keep.
  if (size < 0) return errno == ENOTSUP;
  return static_cast<std::size_t>(size) == sizeof acl && std::memcmp(&acl, &kOwnerOnly, sizeof acl) == 0;
}

void Narrow(int folderFd);

void NarrowEntry(int folderFd, const char* name) {
  struct stat info {};
  if (::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (S_ISDIR(info.st_mode)) {
    const int inner = ::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) return;
    Narrow(inner);
    ::close(inner);
  } else if (S_ISREG(info.st_mode) && (info.st_mode & 07777) != kFileMode) {
    // A file another user left there (a run as root) stays as it is.
    if (::fchmodat(folderFd, name, kFileMode, AT_SYMLINK_NOFOLLOW) != 0) return;
  }
}

// Narrows `folderFd` and everything below it, the folder's own ACL last: an interrupted walk is
// walked again next time. Links are never followed, other kinds of entry are left alone.
void Narrow(int folderFd) {
  ::fchmod(folderFd, kFolderMode);
  if (const int listed = ::dup(folderFd); listed >= 0) {
    ForEachFolderEntry(listed, [folderFd](const dirent& entry) {
      NarrowEntry(folderFd, entry.d_name);
      return true;
    });
  }
  ::fsetxattr(folderFd, kDefaultAcl, &kOwnerOnly, sizeof kOwnerOnly, 0);
}

}  // namespace

void KeepFolderPrivate(const std::string& folder) {
  g_mkdir_with_parents(folder.c_str(), kFolderMode);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  if (!HasModeAndAcl(fd)) Narrow(fd);
  ::close(fd);
}

}  // namespace platform

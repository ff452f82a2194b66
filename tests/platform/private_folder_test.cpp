// A folder kept the user's alone, on real files in the temporary HOME: what an earlier program
// left there, and what any writer makes there afterwards with the usual umask.
#include "platform/private_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "tests/support/temp_home.h"

using namespace testing_support;

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

void MakeFile(const std::string& path, mode_t mode) {
  WriteFile(path, "x");
  chmod(path.c_str(), mode);
}

// A new file, made as a writer makes one: asking for `mode`, which the umask narrows.
void CreateFile(const std::string& path, mode_t mode) {
  close(open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
}

class PrivateFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolders(folder_);
    previousUmask_ = umask(022);
  }
  void TearDown() override { umask(previousUmask_); }

  const std::string folder_ = ProcessHome().Tmp() + "/private-" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/webkit";
  mode_t previousUmask_ = 0;
};

TEST_F(PrivateFolder, NarrowsWhatAnEarlierProgramLeftAndFollowsNoLink) {
  chmod(folder_.c_str(), 0755);
  MakeFile(folder_ + "/cookies.sqlite", 0644);
  MakeFolders(folder_ + "/storage/origin");
  chmod((folder_ + "/storage").c_str(), 0755);
  chmod((folder_ + "/storage/origin").c_str(), 0777);
  MakeFile(folder_ + "/storage/origin/local.db", 0666);
  MakeFile(folder_ + "/storage/run.sh", 0755);
  // A link to another file of the user's: that file is not the folder's.
  const std::string outside = ProcessHome().Tmp() + "/outside-" + std::to_string(getpid());
  MakeFile(outside, 0644);
  ASSERT_EQ(symlink(outside.c_str(), (folder_ + "/storage/link").c_str()), 0);

  platform::KeepFolderPrivate(folder_);

  for (const std::string& folder : {folder_, folder_ + "/storage", folder_ + "/storage/origin"}) {
    EXPECT_EQ(ModeOf(folder), 0700u) << folder;
  }
  for (const char* file : {"/cookies.sqlite", "/storage/origin/local.db", "/storage/run.sh"}) {
    EXPECT_EQ(ModeOf(folder_ + file), 0600u) << file;
  }
  EXPECT_EQ(ModeOf(outside), 0644u);
  EXPECT_EQ(ReadFile(folder_ + "/cookies.sqlite"), "x");
}

TEST_F(PrivateFolder, WhatIsMadeThereLaterIsTheUsersAloneWhateverTheUmask) {
  MakeFolders(folder_ + "/earlier");
  platform::KeepFolderPrivate(folder_);
  if (getxattr(folder_.c_str(), "system.posix_acl_default", nullptr, 0) < 0 && errno == ENOTSUP) {
    GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
  }

  // As the engine's processes write: files 0644 or 0666 and folders 0755 asked for, umask 022.
  CreateFile(folder_ + "/cookies.sqlite-wal", 0644);
  CreateFile(folder_ + "/earlier/cache-entry", 0666);
  ASSERT_EQ(mkdir((folder_ + "/later").c_str(), 0755), 0);
  CreateFile(folder_ + "/later/record", 0644);
  ASSERT_EQ(mkdir((folder_ + "/later/deeper").c_str(), 0777), 0);

  EXPECT_EQ(ModeOf(folder_ + "/cookies.sqlite-wal"), 0600u);
  EXPECT_EQ(ModeOf(folder_ + "/earlier/cache-entry"), 0600u);
  EXPECT_EQ(ModeOf(folder_ + "/later"), 0700u);
  EXPECT_EQ(ModeOf(folder_ + "/later/record"), 0600u);
  EXPECT_EQ(ModeOf(folder_ + "/later/deeper"), 0700u);
}

TEST_F(PrivateFolder, AMissingFolderIsMadeTheUsersAlone) {
  const std::string missing = folder_ + "/data/nurvo/webkit";
  platform::KeepFolderPrivate(missing);
  EXPECT_EQ(ModeOf(missing), 0700u);
  EXPECT_EQ(ModeOf(folder_ + "/data"), 0700u);
}

}  // namespace

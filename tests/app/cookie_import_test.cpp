// The cookie import against the real WebKit cookie store, in a private X server.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/sync_cookie_import.h"
#include "platform/engine/cookie_store.h"
#include "tests/support/temp_home.h"
#include "tests/support/xvfb_display.h"

using namespace testing_support;

namespace {

const std::string kSite = "http://127.0.0.1:18080/";

class CookieImport : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)); }
  std::string SyncFile() const { return ProcessHome().Tmp() + "/nurvo_kexlan_sync.tmp"; }
  XvfbDisplay display_;
};

}  // namespace

TEST_F(CookieImport, SetsOnlyThePiecesTheStoreLacks) {
  ASSERT_TRUE(platform::SetCookie(kSite, "a=1; Max-Age=3600"));
  WriteFile(SyncFile(), "a=1;b=2; c=3 ;\r\nsecond=line\n");
  ImportSyncCookiesFrom(SyncFile(), kSite);
  EXPECT_FALSE(PathExists(SyncFile()));
  EXPECT_EQ(platform::CookiesForAddress(kSite), "a=1; b=2; c=3");
}

TEST_F(CookieImport, HeldPieceIsNotSetAgain) {
  ASSERT_TRUE(platform::SetCookie(kSite, "token=old; Max-Age=3600"));
  // "token=o" occurs in the held text, so it is skipped even though it differs.
  WriteFile(SyncFile(), "token=o;x=1");
  ImportSyncCookiesFrom(SyncFile(), kSite);
  EXPECT_EQ(platform::CookiesForAddress(kSite), "token=old; x=1");
}

TEST_F(CookieImport, ForeignLinkedOrMissingFilesAreLeftAlone) {
  // No file at all.
  ImportSyncCookiesFrom(SyncFile(), kSite);
  // A link to a file of ours is not followed.
  const std::string target = ProcessHome().root() + "/target";
  WriteFile(target, "linked=1");
  ASSERT_EQ(symlink(target.c_str(), SyncFile().c_str()), 0);
  ImportSyncCookiesFrom(SyncFile(), kSite);
  EXPECT_TRUE(PathExists(SyncFile()));
  EXPECT_EQ(ReadFile(target), "linked=1");
  unlink(SyncFile().c_str());
  // A file of another user is not read (tests run as root, so hand it to nobody).
  WriteFile(SyncFile(), "foreign=1");
  if (getuid() == 0) {
    ASSERT_EQ(chown(SyncFile().c_str(), 65534, 65534), 0);
    ImportSyncCookiesFrom(SyncFile(), kSite);
    EXPECT_TRUE(PathExists(SyncFile()));
  }
  unlink(SyncFile().c_str());
  // A folder in its place.
  MakeFolders(SyncFile());
  ImportSyncCookiesFrom(SyncFile(), kSite);
  EXPECT_EQ(platform::CookiesForAddress(kSite), "");
}

TEST_F(CookieImport, HardLinkedFileIsRefusedWithALogLine) {
  // Another name for one of our own files, as another user could make it at the sync file's path.
  const std::string ours = ProcessHome().root() + "/ours";
  WriteFile(ours, "secret=1\n");
  ASSERT_EQ(link(ours.c_str(), SyncFile().c_str()), 0);
  testing::internal::CaptureStderr();
  ImportSyncCookiesFrom(SyncFile(), kSite);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "veltrisk: sync file " + SyncFile() + " has 2 links, not imported\n");
  EXPECT_EQ(platform::CookiesForAddress(kSite), "");
  EXPECT_EQ(ReadFile(SyncFile()), "secret=1\n");
  EXPECT_EQ(ReadFile(ours), "secret=1\n");
}

TEST_F(CookieImport, BinaryLineDoesNotCrash) {
  WriteFile(SyncFile(), std::string("\x01\xff=\xfe;\0zz=1;=;;;", 14) + std::string(70000, ';'));
  ImportSyncCookiesFrom(SyncFile(), kSite);
  EXPECT_FALSE(PathExists(SyncFile()));
}

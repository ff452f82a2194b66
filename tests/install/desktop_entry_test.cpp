// Desktop entries written for targets whose paths hold every character the entry format treats
// specially: each one passes desktop-file-validate and starts its target with its argument.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "install/shortcut.h"
#include "tests/install/install_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"

using namespace install_testing;
using namespace testing_support;

namespace {

// A stand-in for the program that writes the words it was started with, one per line.
void WriteRecordingTarget(const std::string& path, const std::string& resultFile) {
  // The words go to a ".part" file that is then renamed, so whoever waits for the result file
  // never sees it half written. The script puts resultFile between single quotes, so that path
  // must not hold one; the target's own path may, since it is not part of the script text.
  WriteFile(path, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + resultFile + ".part'\nmv '" +
                      resultFile + ".part' '" + resultFile + "'\n");
  chmod(path.c_str(), 0755);
}

}  // namespace

// Each folder name aims at characters that the entry format or a shell would treat specially. A
// missed escape shows up as a validator complaint or as a different first line in the recorded
// words.
TEST(DesktopEntry, StartsItsTargetWhateverThePath) {
  const std::string folders[] = {
      "plain",
      "with blanks  two",
      "quotes \"double\" and 'single'",
      "dollar $HOME and `backtick`",
      "back\\slash \\\\ two",
      "shell ;&|<>~*?#()",
      "tab\there",
      "宽字符 Nurvo《Veltrisk》",
  };
  const std::string entries = ProcessHome().root() + "/entries";
  MakeFolders(entries);
  int n = 0;
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    const std::string target = ProcessHome().root() + "/targets/" + folder + "/veltrisk";
    // The icon is chosen before n is raised and the argument after it: the first folder gets
    // uninstall.ico with "1", the second veltrisk.png with "-u".
    const std::string icon =
        ProcessHome().root() + "/targets/" + folder + (n % 2 == 0 ? "/res/uninstall.ico" : "/res/veltrisk.png");
    // The result file lies outside the target's folder and has its own number, so a record from an
    // earlier round cannot be taken for this one.
    const std::string result = ProcessHome().Tmp() + "/started-" + std::to_string(++n);
    WriteRecordingTarget(target, result);
    const std::string argument = n % 2 == 0 ? "-u" : "1";
    const std::string link = "entry " + std::to_string(n) + ".desktop";
    ASSERT_TRUE(CreateShortcut(target, argument, icon, entries, link));

    const std::string path = entries + "/" + link;
    EXPECT_EQ(DesktopEntryComplaints(path), "");
    // The first recorded line is $0, the path the script was started under; the second is the
    // argument.
    EXPECT_EQ(LaunchAndWait(path, result), target + "\n" + argument + "\n");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0755u);
  }
}

// "%" is written as "%%", as the format asks. GIO cannot start such an entry, though: it looks
// for the program under its Exec text before it undoes that escape.
TEST(DesktopEntry, PercentInThePath) {
  const std::string target = ProcessHome().root() + "/percent %u %% 100%/veltrisk";
  const std::string folder = ProcessHome().root() + "/entries";
  MakeFolders(folder);
  ASSERT_TRUE(CreateShortcut(target, "1", folder + "/veltrisk.png", folder, "percent.desktop"));
  EXPECT_EQ(DesktopEntryComplaints(folder + "/percent.desktop"), "");
  // This entry is checked by its text, not by a start. Each "%" doubles: "%u" becomes "%%u", "%%"
  // becomes "%%%%" and "100%" becomes "100%%". Blanks in the path put it between quotes, while the
  // argument stays outside them.
  EXPECT_NE(ReadFile(folder + "/percent.desktop")
                .find("Exec=\"" + ProcessHome().root() + "/percent %%u %%%% 100%%/veltrisk\" 1\n"),
            std::string::npos);
}

TEST(DesktopEntry, Content) {
  const std::string folder = ProcessHome().root() + "/menu";
  MakeFolders(folder);
  ASSERT_TRUE(
      CreateShortcut("/opt/app data/veltrisk", "1", "/opt/app data/res/veltrisk.png", folder, "Veltrisk.desktop"));
  // Name is the link name without ".desktop". The blank in "app data" puts quotes around the
  // program in Exec but not around the path in Icon; the entry below, without a blank, has no
  // quotes at all.
  EXPECT_EQ(ReadFile(folder + "/Veltrisk.desktop"),
            "[Desktop Entry]\nType=Application\nName=Veltrisk\n"
            "Exec=\"/opt/app data/veltrisk\" 1\nIcon=/opt/app data/res/veltrisk.png\nCategories=Game;\n");
  ASSERT_TRUE(
      CreateShortcut("/opt/app/veltrisk", "-u", "/opt/app/res/uninstall.ico", folder, "卸载-Veltrisk.desktop"));
  EXPECT_EQ(ReadFile(folder + "/卸载-Veltrisk.desktop"),
            "[Desktop Entry]\nType=Application\nName=卸载-Veltrisk\n"
            "Exec=/opt/app/veltrisk -u\nIcon=/opt/app/res/uninstall.ico\nCategories=Game;\n");
  // Written again, an entry is replaced.
  ASSERT_TRUE(
      CreateShortcut("/opt/other/veltrisk", "-u", "/opt/other/res/uninstall.ico", folder, "卸载-Veltrisk.desktop"));
  EXPECT_NE(ReadFile(folder + "/卸载-Veltrisk.desktop").find("Exec=/opt/other/veltrisk -u\n"),
            std::string::npos);
}

// An empty folder name, a folder below a plain file and a missing folder are each refused.
// CreateShortcut does not make the folder, so a caller has to do that first.
TEST(DesktopEntry, NoFolderNoEntry) {
  WriteFile(ProcessHome().root() + "/a-file", "");
  const std::string icon = "/opt/app/res/veltrisk.png";
  EXPECT_FALSE(CreateShortcut("/opt/app/veltrisk", "1", icon, "", "Veltrisk.desktop"));
  EXPECT_FALSE(
      CreateShortcut("/opt/app/veltrisk", "1", icon, ProcessHome().root() + "/a-file/below", "Veltrisk.desktop"));
  EXPECT_FALSE(CreateShortcut("/opt/app/veltrisk", "1", icon, ProcessHome().root() + "/missing", "Veltrisk.desktop"));
  EXPECT_FALSE(PathExists(ProcessHome().root() + "/missing"));
}

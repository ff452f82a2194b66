// The per-user installation as a launcher start runs it, through copies of the installation probe
// under the program's name, each test in a temporary HOME of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/install/install_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"

using namespace install_testing;
using namespace testing_support;

namespace {

// Where one installation below a HOME puts things.
struct Installation {
  explicit Installation(const TempHome& temporaryHome) : home(temporaryHome) {}
  // A reference, so the TempHome must outlive this object.
  const TempHome& home;
  std::string appFolder() const { return home.DataHome() + "/nurvo/veltris"; }
  std::string executable() const { return appFolder() + "/veltrisk"; }
  std::string settings() const { return appFolder() + "/res/systemset.ini"; }
  std::string desktopEntry() const { return home.Desktop() + "/Nurvo《Veltrisk》.desktop"; }
  std::string menuFolder() const { return home.DataHome() + "/applications/Nurvo/Veltrisk"; }
  std::string menuEntry() const { return menuFolder() + "/Veltrisk.desktop"; }
  std::string uninstallEntry() const { return menuFolder() + "/卸载-Veltrisk.desktop"; }
  std::string profile() const { return home.ConfigHome() + "/NurvoVeltrisk/veltrisk.ini"; }
  std::string machineStore() const { return home.SystemConfig() + "/NurvoVeltrisk/registry.ini"; }
  // The download folder that the user started a build from.
  std::string download() const { return home.root() + "/Downloads/veltrisk"; }

  // A folder listed here covers everything below it. The desktop contributes just the one entry
  // file, so a change to anything else on the user's desktop counts as a foreign change.
  std::set<std::string> ourPlaces() const {
    // The cache folder holds the update lock, which every writer of the installed file takes.
    return {home.DataHome() + "/nurvo", home.DataHome() + "/applications", home.DataHome() + "/cache", desktopEntry(),
            home.ConfigHome() + "/NurvoVeltrisk", home.SystemConfig() + "/NurvoVeltrisk"};
  }
};

// Gives the whole expected file, key order and final newline included. The exec text goes in as it
// stands, so a caller must pass it already quoted where the path needs that.
std::string EntryText(const std::string& name, const std::string& exec, const std::string& icon) {
  return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\nIcon=" + icon +
         "\nCategories=Game;\n";
}

// Used for the user's profile and for the machine-wide store, which hold the same four values
// under the same section. UninstallString is the bare path followed by " -u", without quotes.
void ExpectRecord(const std::string& file, const std::string& executable) {
  EXPECT_EQ(ProfileValue(file, "NurvoVeltrisk", "Path"), executable) << file;
  EXPECT_EQ(ProfileValue(file, "NurvoVeltrisk", "DisplayName"), "Veltrisk") << file;
  EXPECT_EQ(ProfileValue(file, "NurvoVeltrisk", "Publisher"), "Nurvo") << file;
  EXPECT_EQ(ProfileValue(file, "NurvoVeltrisk", "UninstallString"), executable + " -u") << file;
}

// Only our own places changed between the two records.
void ExpectOnlyOurPlacesChanged(const TreeRecord& before, const TreeRecord& after,
                                const Installation& installation) {
  for (const std::string& path : ChangedPaths(before, after)) {
    bool ours = false;
    for (const std::string& place : installation.ourPlaces()) {
      // The added "/" keeps a neighbour out: "data/nurvo-old" starts with "data/nurvo" but is not
      // below it.
      ours = ours || path == place || path.starts_with(place + "/");
    }
    EXPECT_TRUE(ours) << path << " changed";
  }
}

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  // With an error code the iterator does not throw on a missing folder; the result is then an
  // empty set, which fails the comparison instead of ending the test.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  // Returns 0 when the path cannot be examined.
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

}  // namespace

TEST(InstallForUser, FirstStartFromADownloadFolder) {
  TempHome home;
  const Installation installation(home);
  // The desktop folder has to exist beforehand, because CreateShortcut refuses a missing folder.
  MakeFolders(home.Desktop());
  MakeBuild(installation.download());
  // Recorded after the build is in the download folder, so the later comparison sees just what the
  // run itself changed.
  const TreeRecord before = RecordTree(home.root());

  ASSERT_EQ(RunBuild(installation.download()), 0);

  const std::string exe = installation.executable();
  // Cuts the last three characters, a digit and "\r\n", and puts "0\r\n" in their place: copying
  // the executable sets firststart to 0, where extraction alone leaves 1.
  const std::string settingsAfterCopy =
      kExtractedSettings.substr(0, kExtractedSettings.size() - 3) + "0\r\n";
  EXPECT_EQ(ReadFile(installation.settings()), settingsAfterCopy);
  // Binary contents are compared inside EXPECT_TRUE, since EXPECT_EQ would print both files on a
  // mismatch.
  EXPECT_TRUE(ReadFile(installation.appFolder() + "/res/uninstall.ico") == DefaultFile("uninstall.ico"));
  EXPECT_TRUE(ReadFile(installation.appFolder() + "/res/veltrisk.png") ==
              ResourceOf(installation.download(), "ICON", 180));
  EXPECT_TRUE(ReadFile(exe) == ReadFile(installation.download()));
  EXPECT_EQ(access(exe.c_str(), X_OK), 0);
  // The exact set of names also shows that no temporary copy and no unpacked archive stayed
  // behind.
  EXPECT_EQ(NamesIn(installation.appFolder()), (std::set<std::string>{"res", "veltrisk"}));
  EXPECT_EQ(NamesIn(installation.appFolder() + "/res"),
            (std::set<std::string>{"systemset.ini", "uninstall.ico", "veltrisk.png"}));

  const std::string icon = installation.appFolder() + "/res/veltrisk.png";
  EXPECT_EQ(ReadFile(installation.desktopEntry()), EntryText("Nurvo《Veltrisk》", exe + " 1", icon));
  EXPECT_EQ(ReadFile(installation.menuEntry()), EntryText("Veltrisk", exe + " 1", icon));
  EXPECT_EQ(ReadFile(installation.uninstallEntry()),
            EntryText("卸载-Veltrisk", exe + " -u", installation.appFolder() + "/res/uninstall.ico"));
  EXPECT_EQ(NamesIn(installation.menuFolder()),
            (std::set<std::string>{"Veltrisk.desktop", "卸载-Veltrisk.desktop"}));

  ExpectRecord(installation.profile(), exe);
  // This first start writes the machine-wide record too; LaterStarts shows that later ones leave
  // it alone.
  ExpectRecord(installation.machineStore(), exe);
  ExpectOnlyOurPlacesChanged(before, RecordTree(home.root()), installation);

  // Each entry starts the installed copy with its argument.
  const std::string starts = home.Tmp() + "/starts";
  // The copy that an entry starts finds this variable in its environment and writes its command
  // line to the named file.
  setenv("VELTRISK_PROBE_STARTS", starts.c_str(), 1);
  const struct {
    std::string entry;
    std::string argument;
  } launches[] = {{installation.desktopEntry(), "1"},
                  {installation.menuEntry(), "1"},
                  {installation.uninstallEntry(), "-u"}};
  for (const auto& launch : launches) {
    SCOPED_TRACE(launch.entry);
    EXPECT_EQ(DesktopEntryComplaints(launch.entry), "");
    struct stat info {};
    ASSERT_EQ(stat(launch.entry.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0755u);
    // Two of the entries record the same text, so an old file left here could pass for a start
    // that never happened.
    std::remove(starts.c_str());
    EXPECT_EQ(LaunchAndWait(launch.entry, starts), exe + " " + launch.argument + "\n");
  }
  // Keeps builds started later from this test process from recording their starts.
  unsetenv("VELTRISK_PROBE_STARTS");
}

TEST(InstallForUser, LaterStarts) {
  const struct {
    const char* what;
    std::optional<std::string> installed;  // version of the installed copy; nothing: none at all
    std::optional<std::string> running;
    bool settingsDeleted;
    bool copies;
    // Expected value after the second run. It is "1" just where the settings were extracted anew
    // and no copy followed to set it to 0.
    const char* firststart;
  } rows[] = {
      {"same build", "1.0.1.0", "1.0.1.0", false, false, "0"},
      {"newer build installed", "1.0.3.0", "1.0.2.0", false, false, "0"},
      {"older build installed", "1.0.0.9", "1.0.1.0", false, true, "0"},
      {"installed copy without version", std::nullopt, "1.0.1.0", false, true, "0"},
      {"numbers compared one by one, older running", "1.1.0.0", "1.0.10.0", false, false, "0"},
      {"numbers compared one by one, newer running", "1.0.9.0", "1.0.10.0", false, true, "0"},
      {"running copy without version", "1.0.1.0", std::nullopt, false, false, "0"},
      {"settings deleted, same build", "1.0.1.0", "1.0.1.0", true, false, "1"},
      {"settings deleted, older build installed", "1.0.0.9", "1.0.1.0", true, true, "0"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    TempHome home;
    const Installation installation(home);
    MakeFolders(home.Desktop());
    MakeBuild(installation.download());
    // A real first installation gives each row its complete starting state, which the lines below
    // then alter piece by piece.
    ASSERT_EQ(RunBuild(installation.download()), 0);

    // What the user and other builds left behind since.
    const std::string exe = installation.executable();
    MakeBuild(exe, row.installed);
    // Stamps the installed copy with a string that the download does not have. Without it the two
    // files could be equal in the "same build" row, and a needless copy would go unnoticed.
    ASSERT_EQ(RunToEnd({ResourceTool(), "set-string", exe, "191", "this very installed copy"}), 0);
    // Read after the stamp, because this is the state that a run without copying must preserve
    // byte for byte.
    const std::string installedBytes = ReadFile(exe);
    MakeBuild(installation.download(), row.running);
    if (row.settingsDeleted) std::remove(installation.settings().c_str());
    // The second run has to repair all of this: a missing desktop entry, a menu entry that is no
    // valid entry, and a profile that points elsewhere.
    std::remove(installation.desktopEntry().c_str());
    WriteFile(installation.menuEntry(), "[Desktop Entry]\nbroken");
    WriteFile(installation.profile(), "[NurvoVeltrisk]\nPath=/an/earlier/place\n");
    WriteFile(installation.machineStore(), "[NurvoVeltrisk]\nPath=/an/earlier/place\n");

    ASSERT_EQ(RunBuild(installation.download()), 0);

    EXPECT_EQ(ReadFile(exe) == ReadFile(installation.download()), row.copies);
    // Together with the line above this leaves two outcomes: the whole new build or the untouched
    // old file, never a mixture.
    EXPECT_EQ(ReadFile(exe) == installedBytes, !row.copies);
    EXPECT_EQ(ProfileValue(installation.settings(), "Start", "firststart"), row.firststart);
    EXPECT_EQ(ProfileValue(installation.settings(), "Setting", "start"), "1001");
    // In the rows that delete the settings file this shows that the defaults were extracted again,
    // not just the mark written.
    EXPECT_EQ(ProfileValue(installation.settings(), "Setting", "screentoggle"), "F10");
    EXPECT_EQ(DesktopEntryComplaints(installation.desktopEntry()), "");
    EXPECT_EQ(DesktopEntryComplaints(installation.menuEntry()), "");
    ExpectRecord(installation.profile(), exe);
    // The profile is brought up to date in every row, but the machine-wide store keeps its earlier
    // path even when a newer build was copied.
    EXPECT_EQ(ReadFile(installation.machineStore()), "[NurvoVeltrisk]\nPath=/an/earlier/place\n");
  }
}

TEST(InstallForUser, StartedAsTheInstalledCopy) {
  TempHome home;
  const Installation installation(home);
  MakeFolders(home.Desktop());
  MakeBuild(installation.download());
  ASSERT_EQ(RunBuild(installation.download()), 0);
  const std::string exe = installation.executable();
  // A file put in place of the old one gets another inode. Equal bytes could not show this, as the
  // installed copy would be replaced by itself.
  const ino_t inode = InodeOf(exe);
  // The user's own settings, desktop entry and an entry renamed by the user.
  WriteFile(installation.settings(), "[Setting]\r\nstart=1001\r\nscreentoggle=F2\r\n");
  WriteFile(installation.desktopEntry(), "[Desktop Entry]\nType=Application\nName=Mine\nExec=true\n");
  // Frees the usual name while the user's entry lives on under another one. The run does not
  // recognise the renamed entry, so it makes a new one beside it.
  std::filesystem::rename(installation.desktopEntry(), home.Desktop() + "/My game.desktop");
  std::remove((installation.appFolder() + "/res/uninstall.ico").c_str());
  std::remove((installation.appFolder() + "/res/veltrisk.png").c_str());

  ASSERT_EQ(RunBuild(exe), 0);

  EXPECT_EQ(InodeOf(exe), inode);  // nothing copied
  // The file has no firststart line and gains none, as nothing was copied in this run.
  EXPECT_EQ(ReadFile(installation.settings()), "[Setting]\r\nstart=1001\r\nscreentoggle=F2\r\n");
  EXPECT_EQ(NamesIn(home.Desktop()), (std::set<std::string>{"My game.desktop", "Nurvo《Veltrisk》.desktop"}));
  // The mark stands, so the uninstall icon is not restored; the program's icon is.
  EXPECT_FALSE(PathExists(installation.appFolder() + "/res/uninstall.ico"));
  EXPECT_TRUE(PathExists(installation.appFolder() + "/res/veltrisk.png"));

  // A desktop entry that the user changed stays as it is.
  WriteFile(installation.desktopEntry(), "[Desktop Entry]\nName=changed\n");
  ASSERT_EQ(RunBuild(exe), 0);
  EXPECT_EQ(ReadFile(installation.desktopEntry()), "[Desktop Entry]\nName=changed\n");
}

// Each row spoils one thing that the installation relies on. The run must still end with 0, copy
// the executable and write the profile, and lack nothing but the part that was spoiled.
TEST(InstallForUser, BadSurroundingsDoNotStopTheOtherSteps) {
  // Each value tells which result a row goes without. kNoUninstallEntry concerns the record in the
  // machine-wide store; the uninstall entry in the menu is still expected there. kOnlyMark means a
  // settings file with the mark and none of the defaults.
  enum class Expect { kAll, kNoDesktopEntry, kNoMenuEntries, kNoUninstallEntry, kOnlyMark, kNoSettings };
  const struct {
    const char* what;
    // Gets the temporary HOME and the path of the downloaded build. It runs before the tree is
    // recorded, so its own changes are not counted against the installation.
    std::function<void(const TempHome&, const std::string&)> arrange;
    Expect expect;
  } rows[] = {
      {"damaged archive resource",
       [](const TempHome&, const std::string& exe) { SetDefaultArchive(exe, "PK\x05\x06 damaged"); },
       Expect::kOnlyMark},
      {"no archive resource",
       [](const TempHome&, const std::string& exe) { SetDefaultArchive(exe, std::nullopt); },
       Expect::kOnlyMark},
      {"settings file that is a folder",
       [](const TempHome& home, const std::string&) {
         // A folder sits where the settings file belongs, so the settings can be neither read nor
         // written while the icon beside it still can.
         MakeFolders(home.DataHome() + "/nurvo/veltris/res/systemset.ini");
       },
       Expect::kNoSettings},
      {"desktop folder below a file",
       [](const TempHome& home, const std::string&) {
         WriteFile(home.root() + "/blocker", "");
         // Moves the desktop to a path below a plain file, where no folder can exist. The ordinary
         // desktop folder is still there, but the entry must not fall back to it.
         WriteFile(home.ConfigHome() + "/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/blocker/Desktop\"\n");
       },
       Expect::kNoDesktopEntry},
      {"applications folder that is a file",
       [](const TempHome& home, const std::string&) { WriteFile(home.DataHome() + "/applications", "x"); },
       Expect::kNoMenuEntries},
      {"machine-wide store below a file",
       [](const TempHome& home, const std::string&) {
         WriteFile(home.root() + "/blocker", "");
         // The build inherits this list, whose first folder lies below a plain file and so cannot
         // be made.
         setenv("XDG_CONFIG_DIRS", (home.root() + "/blocker/xdg:/etc/xdg").c_str(), 1);
       },
       Expect::kNoUninstallEntry},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    TempHome home;
    const Installation installation(home);
    MakeFolders(home.Desktop());
    MakeBuild(installation.download());
    row.arrange(home, installation.download());
    const TreeRecord before = RecordTree(home.root());

    ASSERT_EQ(RunBuild(installation.download()), 0);

    const std::string exe = installation.executable();
    EXPECT_TRUE(ReadFile(exe) == ReadFile(installation.download()));
    ExpectRecord(installation.profile(), exe);
    EXPECT_EQ(PathExists(installation.desktopEntry()), row.expect != Expect::kNoDesktopEntry);
    EXPECT_EQ(PathExists(installation.menuEntry()), row.expect != Expect::kNoMenuEntries);
    // Both menu entries share one folder, so they are expected or missing together.
    EXPECT_EQ(PathExists(installation.uninstallEntry()), row.expect != Expect::kNoMenuEntries);
    EXPECT_EQ(PathExists(installation.machineStore()), row.expect != Expect::kNoUninstallEntry);
    const std::string settings = ReadFile(installation.settings());
    switch (row.expect) {
      case Expect::kOnlyMark:
        // The mark is written even without usable defaults, so the next start does not try the
        // extraction again. No firststart line appears, although the executable was copied.
        EXPECT_EQ(settings, "[Setting]\r\nstart=1001\r\n");
        EXPECT_FALSE(PathExists(installation.appFolder() + "/res/uninstall.ico"));
        break;
      case Expect::kNoSettings:
        EXPECT_TRUE(std::filesystem::is_directory(installation.settings()));
        EXPECT_TRUE(PathExists(installation.appFolder() + "/res/uninstall.ico"));
        break;
      default:
        EXPECT_EQ(settings, kExtractedSettings.substr(0, kExtractedSettings.size() - 3) + "0\r\n");
    }
    ExpectOnlyOurPlacesChanged(before, RecordTree(home.root()), installation);
  }
}

// A build whose archive holds entries named to climb out of the resource folder.
TEST(InstallForUser, ArchiveEntriesStayInTheResourceFolder) {
  TempHome home;
  const Installation installation(home);
  MakeFolders(home.Desktop());
  MakeBuild(installation.download());
  // Expected mapping: backslashes count as separators, and leading "..", "/" and drive parts are
  // dropped. "..\..\..\applications\evil.desktop" thus ends up as applications/evil.desktop inside
  // the resource folder. "../veltrisk" is aimed at the installed executable, which lies one level
  // above.
  SetDefaultArchive(installation.download(),
                    CraftZip({{"systemset.ini", kDefaultSettings},
                              {"../veltrisk", "not a program"},
                              {"..\\..\\..\\applications\\evil.desktop", "[Desktop Entry]"},
                              {"/etc/evil.conf", "absolute"},
                              {"C:\\Users\\evil.txt", "drive"}}));
  const TreeRecord before = RecordTree(home.root());

  ASSERT_EQ(RunBuild(installation.download()), 0);

  const std::string res = installation.appFolder() + "/res";
  EXPECT_EQ(ReadFile(res + "/veltrisk"), "not a program");
  EXPECT_EQ(ReadFile(res + "/applications/evil.desktop"), "[Desktop Entry]");
  EXPECT_EQ(ReadFile(res + "/etc/evil.conf"), "absolute");
  EXPECT_EQ(ReadFile(res + "/Users/evil.txt"), "drive");
  // The executable must be the build itself, not the text from the "../veltrisk" entry.
  EXPECT_TRUE(ReadFile(installation.executable()) == ReadFile(installation.download()));
  // Checked on its own because this path lies outside the temporary HOME, where the tree records
  // do not reach.
  EXPECT_FALSE(PathExists("/etc/evil.conf"));
  ExpectOnlyOurPlacesChanged(before, RecordTree(home.root()), installation);
  for (const auto& [path, content] : RecordTree(home.root())) {
    if (path.find("evil") != std::string::npos) {
      EXPECT_TRUE(path.starts_with(res + "/")) << path;
    }
  }
}

// A user without administrator rights: the machine-wide store, and here the desktop and the menu
// folder too, belong to someone else.
TEST(InstallForUser, WithoutRightsToSomeFolders) {
  // Changing owners and switching to another user both need root.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the build as another user";
  TempHome home;
  const Installation installation(home);
  MakeFolders(home.Desktop());
  MakeFolders(home.DataHome() + "/applications");
  MakeBuild(installation.download());
  ASSERT_EQ(RunToEnd({"chown", "-R", "nobody:nogroup", home.root()}), 0);
  // Must follow the recursive change above, which would otherwise hand these folders to nobody as
  // well. Without -R it affects just the three folders themselves, so the user can reach them but
  // not create anything in them.
  ASSERT_EQ(RunToEnd({"chown", "root:root", home.Desktop(), home.DataHome() + "/applications",
                      home.SystemConfig()}),
            0);
  const TreeRecord before = RecordTree(home.root());

  std::string output;
  // Clearing the groups matters: root's supplementary groups could otherwise still open folders
  // that this user should not write to.
  EXPECT_EQ(RunToEnd({"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                      installation.download()},
                     &output),
            0)
      << output;

  EXPECT_TRUE(ReadFile(installation.executable()) == ReadFile(installation.download()));
  // The steps in the user's own folders complete, and the exit status stays 0 despite the three
  // places that cannot be written.
  EXPECT_EQ(ProfileValue(installation.settings(), "Start", "firststart"), "0");
  ExpectRecord(installation.profile(), installation.executable());
  EXPECT_FALSE(PathExists(installation.desktopEntry()));
  EXPECT_FALSE(PathExists(installation.menuFolder()));
  EXPECT_FALSE(PathExists(installation.machineStore()));
  ExpectOnlyOurPlacesChanged(before, RecordTree(home.root()), installation);
}

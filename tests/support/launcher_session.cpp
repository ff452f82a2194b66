#include "tests/support/launcher_session.h"

#include <csignal>
#include <dirent.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "mainwindow/title_buttons.h"
#include "tests/support/game_page.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_facts.h"

using namespace testing_support;

namespace {

// The login screen: the page's place in the panel, the account field's in the page.
constexpr GdkPoint kLoginPage{337, 175};
// Added to the page's place, this makes the click land at (1127, 294) on the panel, before
// scaling.
constexpr GdkPoint kAccountField{790, 119};

pid_t ParentOf(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  // The line reads "pid (name) state parent ...", and the name may itself hold spaces and
  // brackets, so the last bracket counts. From there 4 characters, as in ") S ", lead to the
  // parent's number.
  const std::size_t end = stat.rfind(')');
  return end == std::string::npos ? 0 : static_cast<pid_t>(std::atoi(stat.c_str() + end + 4));
}

}  // namespace

bool ProcessGone(pid_t pid) {
  // Our orphans come to us (we are their subreaper): reap them so they do not linger.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  // No stat text means that the process no longer exists; state Z is a zombie, which has ended but
  // is not yet reaped by its parent.
  return stat.empty() || stat.find(") Z") != std::string::npos;
}

pid_t EngineWebProcessOf(pid_t host) {
  DIR* proc = opendir("/proc");
  pid_t found = 0;
  while (dirent* entry = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0 || ReadFile("/proc/" + std::string(entry->d_name) + "/comm").rfind("WebKitWebProces", 0) != 0) continue;
    // In the engine's sandbox, bwrap stands between the two.
    pid_t ancestor = ParentOf(pid);
    while (ancestor > 1 && ancestor != host) ancestor = ParentOf(ancestor);
    if (ancestor == host && !ProcessGone(pid)) found = pid;
  }
  closedir(proc);
  return found;
}

std::vector<pid_t> ProcessesWith(const std::string& text, pid_t parent) {
  std::vector<pid_t> found;
  DIR* proc = opendir("/proc");
  while (dirent* entry = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    // Entries of /proc that are not processes convert to 0 and are skipped. A `parent` of 0
    // accepts processes of every parent.
    if (pid <= 0 || (parent != 0 && ParentOf(pid) != parent)) continue;
    std::string line = ReadFile("/proc/" + std::string(entry->d_name) + "/cmdline");
    // The arguments are separated by null bytes; as spaces they let `text` run across several
    // arguments.
    for (char& c : line) c = c == '\0' ? ' ' : c;
    if (line.find(text) != std::string::npos && !ProcessGone(pid)) found.push_back(pid);
  }
  closedir(proc);
  return found;
}

void LauncherSession::PrepareDesktop() {
  gui_test::StartGui(1600 * scale_, 900 * scale_);
  // Processes whose parent ends are now handed to this process instead of init, which is what lets
  // ProcessGone reap them.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  gui_test::PublishWorkArea(WorkArea());
}

GdkRectangle LauncherSession::WorkArea() const {
  return {kJourneyWorkArea.x * scale_, kJourneyWorkArea.y * scale_, kJourneyWorkArea.width * scale_,
          kJourneyWorkArea.height * scale_};
}

std::string LauncherSession::LauncherCopy() const { return ProcessHome().root() + "/Downloads/veltrisk"; }

void LauncherSession::StartLauncher(const std::string& platformBase) {
  CopyBuildTo(LauncherCopy(), platformBase);
  StartProgram(LauncherCopy());
}

void LauncherSession::CopyBuildTo(const std::string& path, const std::string& platformBase) {
  // The simulator is the platform unless another base is given. Both strings below are set in the
  // copy only, so the build itself stays unchanged for other tests.
  const std::string base = platformBase.empty() ? simulator_.base() : platformBase;
  MakeFolders(path.substr(0, path.rfind('/')));
  // A copy that ran before may still be mapped by a process on its way out: a new file, not an
  // overwrite.
  unlink(path.c_str());
  ASSERT_EQ(RunToEnd({"cp", VeltriskExe(), path}), 0);
  ASSERT_EQ(RunToEnd({ResourceTool(), "set-string", path, "114", base + "/client/gamecode/veltris/"}), 0);
  ASSERT_EQ(RunToEnd({ResourceTool(), "set-string", path, "191", base}), 0);
}

void LauncherSession::StartProgram(const std::string& path, std::vector<std::string> argv) {
  // A caller that passes its own line must include argv[0], since ChildProcess adds nothing to it.
  if (argv.empty()) argv = {path};
  // Only the launcher (and what it starts) runs scaled; this process measures device pixels.
  if (scale_ != 1) setenv("GDK_SCALE", std::to_string(scale_).c_str(), 1);
  // The new process starts before the assignment destroys an earlier ChildProcess held here, whose
  // destructor kills its group if it is still running. The child gets its environment at the
  // start, so GDK_SCALE can be removed right after.
  launcher_ = std::make_unique<ChildProcess>(path, argv);
  unsetenv("GDK_SCALE");
}

bool LauncherSession::WaitForLoginScreen() {
  const unsigned long panel = gui_test::FindWindowByName("^Veltrisk登录器$", 60000);
  if (panel == 0) return false;
  const GdkRectangle place = gui_test::WindowRect(panel);
  // OnPanel counts from this corner, which is read once: a panel that moves later is not followed.
  panel_ = {place.x, place.y};
  // The simulator's page is blue where the panel's picture is brown.
  return gui_test::PumpUntil(
      [&] {
        // Samples one pixel 20 units inside the page's corner, at (357, 195) on the panel; at
        // scale 2 that is 714 and 390 device pixels from the panel's corner.
        const gui_test::Rgb pixel = gui_test::PixelOf(
            gui_test::GrabScreen({OnPanel(kLoginPage.x + 20, 0).x, OnPanel(0, kLoginPage.y + 20).y, 1, 1}).get(), 0,
            0);
        return pixel.b > pixel.r + 15;
      },
      60000);
}

std::vector<unsigned long> LauncherSession::MainWindowsGiven() const {
  // The game host traces the main window it was given (the standby first traces 0: none yet). A
  // restarted launcher's main window may have the same number: lines are counted, not compared.
  const std::string marker = "role=game-host frameWnd=";
  const std::string log = launcher_->Stderr();
  std::vector<unsigned long> frames;
  for (std::size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
    // stoul reads the digits after the marker and stops at the first other character. The windows
    // stay in the order of the log, so the last one is the newest.
    if (const unsigned long frame = std::stoul(log.substr(at + marker.size())); frame != 0) frames.push_back(frame);
  }
  return frames;
}

bool LauncherSession::WaitForGamePageLoads(int count) const {
  // Waits for exactly this count, so one load too many also ends in false.
  return gui_test::PumpUntil([&] { return game_page::CountGamePageLoads(simulator_.Log()) == count; },
                             game_page::kReloadWaitMs);
}

void LauncherSession::SubmitLogin() {
  gui_test::ClickAt(OnPanel(kLoginPage.x + kAccountField.x, kLoginPage.y + kAccountField.y));
  // Each field's text is selected first, so the login is typed over whatever a field holds.
  gui_test::Xdotool({"key", "ctrl+a"});
  gui_test::Xdotool({"type", "--delay", "30", "player1"});
  gui_test::Xdotool({"key", "Tab"});
  gui_test::Xdotool({"key", "ctrl+a"});
  gui_test::Xdotool({"type", "--delay", "30", "secret"});
  gui_test::Xdotool({"key", "Return"});
}

void LauncherSession::LogIn(bool showsGamePage) {
  // Taken before the login is sent, so that only a trace written afterwards counts as the new main
  // window.
  const std::size_t before = MainWindowsGiven().size();
  SubmitLogin();
  ASSERT_TRUE(gui_test::PumpUntil([&] { return MainWindowsGiven().size() > before; }, 60000)) << launcher_->Stderr();
  mainWindow_ = MainWindowsGiven().back();
  // The window must have reached its final place before GameArea is worked out from it, or the
  // page would be looked for in the wrong part of the screen.
  ASSERT_TRUE(gui_test::PumpUntil([&] {
    return gui_test::SameRect(gui_test::WindowRect(mainWindow_), WorkArea()) && gui_test::IsShown(mainWindow_);
  })) << gui_test::WindowRect(mainWindow_).width << "x" << gui_test::WindowRect(mainWindow_).height;
  if (showsGamePage) {
    ASSERT_TRUE(game_page::Locate(GameArea()).found) << launcher_->Stderr();
  }
}

std::string LauncherSession::LoadedGameAddress() const {
  const std::string request = "GET /play_gamecode/";
  const std::string log = simulator_.Log();
  const std::size_t at = log.rfind(request);
  if (at == std::string::npos) return {};
  const std::size_t start = at + 4;
  return simulator_.base() + log.substr(start, log.find(" HTTP/", start) - start);
}

bool LauncherSession::ShowsItsWindow(pid_t host) {
  return !gui_test::Xdotool({"search", "--onlyvisible", "--pid", std::to_string(host)}).empty();
}

bool LauncherSession::GameHostGoneShows() const {
  constexpr gui_test::Rgb kGameHostGoneGround{13, 16, 36};
  const GdkRectangle area = GameArea();
  const platform::SurfacePtr shot = gui_test::GrabScreen({area.x + 10, area.y + area.height - 10, 1, 1});
  return gui_test::Near(gui_test::PixelOf(shot.get(), 0, 0), kGameHostGoneGround, 2);
}

std::vector<pid_t> LauncherSession::GameHosts() const {
  return ProcessesWith("-standbyHost", launcher_->pid());
}

std::string LauncherSession::LoginGameAddress() const {
  // Differs from game_page::GameAddress only in the server name, which is percent-encoded here.
  return simulator_.base() + "/play_gamecode/veltris/?sid=1&svname=%E5%8F%8C%E7%BA%BF1%E6%9C%8D";
}

void LauncherSession::KillLauncher() {
  // Ends the launcher's whole process group but does not wait; the exit status is collected by a
  // later WaitForExit.
  if (launcher_) kill(-launcher_->pid(), SIGKILL);
}

void LauncherSession::AnswerPrompt(const std::string& title, GdkPoint answer) {
  // The title becomes part of a regular expression, so special characters in it act as a pattern.
  const unsigned long prompt = gui_test::FindWindowByName("^" + title + "$");
  ASSERT_NE(prompt, 0UL);
  const GdkRectangle at = gui_test::WindowRect(prompt);
  // `answer` counts from the prompt's corner in unscaled units: {50, 20} at scale 2 is 100 and 40
  // device pixels in.
  gui_test::ClickAt({at.x + answer.x * scale_, at.y + answer.y * scale_});
}

GdkRectangle LauncherSession::GameArea() const {
  const GdkRectangle main = gui_test::WindowRect(mainWindow_);
  // The title strip is cut off the top, which leaves the part of the window below it in device
  // pixels.
  const int strip = kTitleStripHeight * scale_;
  return {main.x, main.y + strip, main.width, main.height - strip};
}

GdkPoint LauncherSession::OnMainWindow(int x, int y) const {
  const GdkRectangle main = gui_test::WindowRect(mainWindow_);
  return {main.x + x * scale_, main.y + y * scale_};
}

void LauncherSession::ClickButton(TitleButton button) {
  // TitleButtonPlace is given the unscaled width, 1600 for a window 3200 wide at scale 2, and
  // OnMainWindow scales the button's middle back up.
  const int width = gui_test::WindowRect(mainWindow_).width / scale_;
  const GdkRectangle place = TitleButtonPlace(button, width);
  gui_test::ClickAt(OnMainWindow(place.x + place.width / 2, place.y + place.height / 2));
  // Keeps the pointer from resting on the button after the click.
  MovePointerAway();
}

void LauncherSession::MovePointerAway() {
  const GdkRectangle area = GameArea();
  // A third across the game area and 20 device pixels above its lower edge, well below the title
  // strip.
  gui_test::Xdotool({"mousemove", std::to_string(area.x + area.width / 3), std::to_string(area.y + area.height - 20)});
}

GdkPoint LauncherSession::OnPanel(int x, int y) const { return {panel_.x + x * scale_, panel_.y + y * scale_}; }

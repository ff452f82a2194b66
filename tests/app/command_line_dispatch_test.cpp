// The role every command line selects, seen from outside through the real executable's trace.
#include <gtest/gtest.h>

#include "app/launch_arguments.h"
#include "tests/support/child_process.h"

using testing_support::ChildProcess;
using testing_support::VeltriskExe;

namespace {

// One start of the real program. The traces are sought in standard error in the order given, each
// after "veltrisk: ", and the list must not be empty because the test waits for its last entry.
struct DispatchCase {
  const char* name;
  std::vector<std::string> argv;  // argv[0] included: the line is these joined by blanks
  // An entry matches as a prefix, so "role=launcher" accepts whatever follows; a closing "\n" pins
  // the line's end and so proves that nothing comes after the address.
  std::vector<std::string> traces;
};

// The exe path stands where a starter gives the program name.
const std::string kExe = "EXE";

// The rows fix the precedence: a leading -d beats a trailing -u, and a trailing -u beats a leading
// one. A frame value counts only when a blank follows it, so a final "-frameWnd=123" reads as 0
// and gives a launcher, while -77 followed by an address gives a game host. An empty argument
// still adds its blank: "a", "b", "", "c" become "a b  c".
std::vector<DispatchCase> Cases() {
  return {
      {"plain start", {kExe}, {"role=launcher frameWnd=0 gameurl="}},
      {"shortcut argument", {kExe, "1"}, {"role=launcher frameWnd=0 gameurl="}},
      {"exactly -d starts a launcher", {"-d"},
       {"role=update-apply frameWnd=0 gameurl=", "role=launcher frameWnd=0 gameurl="}},
      {"update apply that goes on as launcher", {"-d", "/x/veltrisk"},
       {"role=update-apply frameWnd=0 gameurl=", "role=launcher frameWnd=0 gameurl="}},
      {"-d wins over a trailing -u", {"-d", "/x/a", "-u"}, {"role=update-apply"}},
      {"trailing -u asks to confirm", {kExe, "-u"}, {"role=uninstall-confirm frameWnd=0 gameurl="}},
      {"-u at both ends asks to confirm", {"-u", "/x/veltrisk", "-u"}, {"role=uninstall-confirm"}},
      {"leading -u runs the worker", {"-u", "/x/veltrisk"}, {"role=uninstall-worker frameWnd=0 gameurl="}},
      {"case matters", {kExe, "-U"}, {"role=launcher"}},
      {"no blank after the frame value", {"\"" + kExe + "\"", "-frameWnd=123"},
       {"role=launcher frameWnd=0 gameurl="}},
      {"blank before the frame value", {kExe, "-frameWnd=", "55"}, {"role=launcher frameWnd=0 gameurl="}},
      {"game host with a query address, traced without it",
       {"\"" + kExe + "\"", "-frameWnd=4242", "-gameurl=http://u:pw@h/p?a=1&b=2"},
       {"role=game-host frameWnd=4242 gameurl=http://h/p\n"}},
      {"negative frame window", {kExe, "-frameWnd=-77", "-gameurl=x"}, {"role=game-host frameWnd=-77 gameurl=x"}},
      {"junk frame window", {kExe, "-frameWnd=junk", "-gameurl=x"}, {"role=launcher frameWnd=0 gameurl=x"}},
      {"address keeps its blank before -spCookie=", {kExe, "-gameurl=A", "-spCookie=1"},
       {"role=launcher frameWnd=0 gameurl=A \n"}},
      // Started by hand, with no launcher on the other end of its standard input, it ends.
      {"the launcher's standby game host", {"\"" + kExe + "\"", "-standbyHost"}, {"role=game-host frameWnd=0 gameurl=\n"}},
      {"address with blanks runs to the end", {kExe, "-frameWnd=9", "-gameurl=a", "b", "", "c"},
       {"role=game-host frameWnd=9 gameurl=a b  c\n"}},
  };
}

std::string ReplaceExe(const std::string& text) {
  std::string result = text;
  // Each search starts again from the front, so the executable's path must not itself contain
  // "EXE".
  for (std::size_t at; (at = result.find(kExe)) != std::string::npos;) {
    result.replace(at, kExe.size(), VeltriskExe());
  }
  return result;
}

}  // namespace

TEST(CommandLineDispatch, EveryLineSelectsItsRole) {
  for (const DispatchCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> argv;
    for (const std::string& argument : c.argv) argv.push_back(ReplaceExe(argument));
    ChildProcess child(VeltriskExe(), argv);
    const std::string& last = c.traces.back();
    // Waiting for the last trace is enough for the earlier ones, which must stand before it. The
    // newline is left out of the wait and checked below.
    ASSERT_TRUE(child.WaitForStderr(last.substr(0, last.find('\n')), 20000)) << child.Stderr();
    // The result is ignored: a child still running is no failure here.
    child.WaitForExit(5000);
    const std::string err = child.Stderr();
    std::size_t from = 0;
    for (const std::string& trace : c.traces) {
      const std::size_t at = err.find("veltrisk: " + trace, from);
      EXPECT_NE(at, std::string::npos) << "missing '" << trace << "' in:\n" << err;
      // Moving past each match enforces the order; after a miss the position stays, so the
      // remaining traces are still looked for.
      if (at != std::string::npos) from = at + 1;
    }
  }
}

TEST(CommandLineDispatch, HugeAndBinaryLinesDoNotCrash) {
  const std::string huge(100000, 'x');
  // The blank also ends the \xff escape, which would otherwise swallow the nines as hex digits.
  const std::string junkFrame = "-frameWnd=\x01\x02\xff 99999999999999999999";
  // Each argument stays below Linux's limit of 128 KiB for one argument (the second row's is
  // 100020 bytes), so the program really starts. The last row's address is invalid UTF-8: \xc3
  // needs a continuation byte, and \x28 is none.
  for (const auto& argv : std::vector<std::vector<std::string>>{
           {VeltriskExe(), huge},
           {VeltriskExe(), "-frameWnd=" + huge.substr(0, 50000) + " -gameurl=" + huge.substr(0, 50000)},
           {VeltriskExe(), junkFrame},
           {VeltriskExe(), "-frameWnd=99999999999999999999", "-gameurl=\xc3\x28"}}) {
    ChildProcess child(VeltriskExe(), argv);
    ASSERT_TRUE(child.WaitForStderr("veltrisk: role=", 20000));
    const auto status = child.WaitForExit(20000);
    // A game host with no real frame window ends; the point is that nothing crashes.
    if (status) {
      // Any ordinary exit code passes, non-zero included; only a negative status counts as a
      // crash.
      EXPECT_GE(*status, 0) << child.Stderr();
    }
  }
}

// Checks the parser in-process, without starting a child. The number takes a sign and stops at the
// first non-digit ("+7x" is 7), and 2147483648 is held at 2147483647. The address runs up to the
// first "-spCookie=" or the line's end, keeping blanks and even a later "-frameWnd=6".
TEST(LaunchArguments, ParsesLikeTheStartUp) {
  struct Case {
    std::string line;
    int frame;
    std::string url;
    // True once "-spCookie=" occurs, even with nothing after it.
    bool cookies;
  } cases[] = {
      {"p -frameWnd=12 -gameurl=u", 12, "u", false},
      {"p -frameWnd=  +7x -gameurl=u", 0, "u", false},  // the first blank ends the value
      {"p -frameWnd=+7x -gameurl=u", 7, "u", false},
      {"p -spCookie=1 -gameurl=u", 0, "", true},       // the cookie switch before the address
      {"p -gameurl=u -spCookie=1 -spCookie=2", 0, "u ", true},
      {"p -gameurl=u-spCookie=", 0, "u", true},
      {"p -frameWnd=3 -spCookie=", 3, "", true},
      {"p -gameurl=", 0, "", false},
      {"-frameWnd=5 -gameurl=a -frameWnd=6", 5, "a -frameWnd=6", false},
      {"p -frameWnd=2147483648 -gameurl=u", 2147483647, "u", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const LaunchArguments parsed = ParseLaunchArguments(c.line);
    EXPECT_EQ(parsed.frameWindow, c.frame);
    EXPECT_EQ(parsed.gameUrl, c.url);
    EXPECT_EQ(parsed.importCookies, c.cookies);
  }
}

// The browser engine's libraries are loaded only by a process that calls into the engine: the
// program names none of them, a role that shows no page maps none, the first call loads them, and
// a process that cannot load them ends as the system's loader ends a program missing a library.
#include "platform/engine/web_engine.h"

#include <gtest/gtest.h>
#include <libsoup/soup.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine/web_engine_entries.h"
#include "platform/engine/web_session.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"

using testing_support::ChildProcess;
using testing_support::RunToEnd;
using testing_support::VeltriskExe;

namespace {

const char* const kEngineLibraries[] = {"libwebkit2gtk-4.1.so", "libjavascriptcoregtk-4.1.so", "libsoup-3.0.so"};

// The engine's libraries that `text` (a listing of libraries) names.
std::string EngineLibrariesIn(const std::string& text) {
  std::string found;
  for (const char* library : kEngineLibraries) {
    if (text.find(library) != std::string::npos) found += std::string(library) + " ";
  }
  return found;
}

std::string OwnMaps() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str();
}

// The line of /proc/self/maps that holds `address`.
std::string MappingOf(const void* address) {
  std::istringstream maps(OwnMaps());
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  for (std::string line; std::getline(maps, line);) {
    std::uintptr_t from = 0;
    std::uintptr_t to = 0;
    char dash = 0;
    std::istringstream(line) >> std::hex >> from >> dash >> to;
    if (from <= at && at < to) return line;
  }
  return "";
}

// A folder whose libwebkit2gtk-4.1.so.0 is no library, first on the loader's path.
std::string BrokenEngineFolder() {
  const std::string folder = testing_support::ProcessHome().root() + "/broken-engine";
  testing_support::MakeFolders(folder);
  testing_support::WriteFile(folder + "/libwebkit2gtk-4.1.so.0", "not a library\n");
  return folder;
}

TEST(WebEngine, TheProgramNamesNoneOfItsLibraries) {
  std::string dynamic;
  ASSERT_EQ(RunToEnd({"/usr/bin/readelf", "-dW", VeltriskExe()}, &dynamic), 0) << dynamic;
  ASSERT_NE(dynamic.find("(NEEDED)             Shared library: [libgtk-3.so.0]"), std::string::npos) << dynamic;
  EXPECT_EQ(EngineLibrariesIn(dynamic), "") << dynamic;
}

TEST(WebEngine, TheUninstallQuestionLoadsNoneOfThem) {
  setenv("LD_DEBUG", "libs", 1);
  ChildProcess question(VeltriskExe(), {VeltriskExe(), "-u"});
  unsetenv("LD_DEBUG");
  ASSERT_EQ(question.WaitForExit(30000), 0) << question.Stderr();
  const std::string loaded = question.Stderr();
  ASSERT_NE(loaded.find("calling init: "), std::string::npos) << loaded;
  ASSERT_NE(loaded.find("libgtk-3.so.0"), std::string::npos) << loaded;
  EXPECT_EQ(EngineLibrariesIn(loaded), "") << loaded;
}

// This test program links none of them either: its first call into the engine loads all three,
// with the call's arguments as given, and leaves the functions' addresses read-only.
TEST(WebEngine, TheFirstCallIntoTheEngineLoadsIt) {
  ASSERT_EQ(EngineLibrariesIn(OwnMaps()), "");
  SoupCookie* cookie = soup_cookie_parse("veltrisk=first call; Path=/", nullptr);
  ASSERT_NE(cookie, nullptr);
  EXPECT_STREQ(soup_cookie_get_name(cookie), "veltrisk");
  EXPECT_STREQ(soup_cookie_get_value(cookie), "first call");
  soup_cookie_free(cookie);
  EXPECT_EQ(EngineLibrariesIn(OwnMaps()), "libwebkit2gtk-4.1.so libjavascriptcoregtk-4.1.so libsoup-3.0.so ");
  EXPECT_EQ(platform::LoadWebEngine(), "");
  // A variadic one.
  EXPECT_NE(platform::SharedWebContext(), nullptr);
  const std::string slots = MappingOf(veltrisk_web_engine_addresses);
  EXPECT_EQ(slots.substr(slots.find(' ') + 1, 4), "r--p") << slots;
}

TEST(WebEngine, AnEngineThatCannotBeLoadedEndsTheProcessThatNeedsIt) {
  const std::string broken = BrokenEngineFolder();
  const std::string error = "veltrisk: the browser engine cannot be loaded: " + broken + "/libwebkit2gtk-4.1.so.0";
  setenv("LD_LIBRARY_PATH", broken.c_str(), 1);

  // The launcher's standby loads the engine before anything else.
  ChildProcess standby(VeltriskExe(), {VeltriskExe(), "-standbyHost"});
  EXPECT_EQ(standby.WaitForExit(30000), 127) << standby.Stderr();
  EXPECT_NE(standby.Stderr().find(error), std::string::npos) << standby.Stderr();

  // A first call through a stub, in a process of this test program started anew (the loader's path
  // is read at the start).
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(platform::SharedWebContext(), testing::ExitedWithCode(127), error);

  // A role that shows no page runs on.
  ChildProcess question(VeltriskExe(), {VeltriskExe(), "-u"});
  EXPECT_EQ(question.WaitForExit(30000), 0) << question.Stderr();
  unsetenv("LD_LIBRARY_PATH");
}

}  // namespace

/*
 * Makes the programs that the update tests run, and reads back the log they write. A build is a
 * copy of a program whose version and strings are edited before it is signed; a tool that fails on
 * the way throws, so no test goes on with a half-made build. Reading the log instead adds test
 * failures and returns what it could read, and waiting for a message is reading the whole log
 * again and again. The fixture empties the data folder before each test, so builds kept there must
 * be made after its SetUp.
 */
#include "tests/update/update_fixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <glib.h>
#include <gtest/gtest.h>
#include <regex>
#include <stdexcept>
#include <thread>

#include "tests/support/temp_home.h"

using namespace testing_support;

namespace update_testing {

namespace {

void Run(const std::vector<std::string>& argv) {
  std::string output;
  const int status = RunToEnd(argv, &output);
  if (status != 0) {
    std::string line;
    for (const std::string& argument : argv) line += argument + " ";
    throw std::runtime_error(line + "failed: " + output);
  }
}

// GLib returns null for broken UTF-16, such as half a surrogate pair; the text put in its place
// then fails the stamp check in ReadLogMessages. g_free accepts null.
std::string Utf8(std::u16string_view units) {
  gchar* text = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(units.data()),
                                static_cast<glong>(units.size()), nullptr, nullptr, nullptr);
  std::string result = text != nullptr ? text : "<not UTF-16>";
  g_free(text);
  return result;
}

}  // namespace

void FreshUserData::SetUp() {
  const std::string data = ProcessHome().DataHome();
  std::filesystem::remove_all(data);
  MakeFolders(data);
}

// UndefinedBehaviorSanitizer's messages can say only "runtime error:", without the word Sanitizer,
// hence two searches.
void ExpectNoSanitizerReport(const std::string& err) {
  EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
  EXPECT_EQ(err.find("runtime error:"), std::string::npos) << err;
}

std::string SignTool() { return VELTRISK_SIGN_TOOL; }
std::string UpdateProbe() { return VELTRISK_UPDATE_PROBE; }

// Returns the path of the private key, which SignFile takes; the public key lies beside it as
// .pub.
std::string MakeSigningKey(const std::string& name) {
  const std::string folder = ProcessHome().root() + "/keys";
  MakeFolders(folder);
  Run({SignTool(), "keygen", folder + "/" + name + ".pem", folder + "/" + name + ".pub"});
  return folder + "/" + name + ".pem";
}

void SignFile(const std::string& privateKey, const std::string& path) {
  Run({SignTool(), "sign", privateKey, path});
}

namespace {

// Signing comes last because an edit after it would change the signed bytes. An empty version
// keeps the source's own, and an empty key skips signing. The path needs a slash, as the part
// before the last one is the folder to make.
void PrepareCopy(const std::string& source, const std::string& path, const std::string& serviceBase,
                 const std::string& privateKey, const std::string& version) {
  MakeFolders(path.substr(0, path.rfind('/')));
  Run({"cp", source, path});
  if (!version.empty()) Run({ResourceTool(), "set-version", path, version});
  Run({ResourceTool(), "set-string", path, "191", serviceBase});
  if (!privateKey.empty()) SignFile(privateKey, path);
}

}  // namespace

void MakeBuild(const std::string& path, const std::string& version, const std::string& serviceBase,
               const std::string& privateKey) {
  PrepareCopy(VeltriskExe(), path, serviceBase, privateKey, version);
}

void MakeLauncher(const std::string& path, const std::string& version, const std::string& serviceBase,
                  const std::string& privateKey) {
  // The empty key puts off signing until string 114 is set too.
  PrepareCopy(VeltriskExe(), path, serviceBase, "", version);
  Run({ResourceTool(), "set-string", path, "114", serviceBase + "/client/gamecode/veltris/"});
  SignFile(privateKey, path);
}

void MakeCrashingBuild(const std::string& path, const std::string& version, const std::string& serviceBase,
                       const std::string& privateKey) {
  PrepareCopy(VELTRISK_CRASHING_BUILD_PROBE, path, serviceBase, privateKey, version);
}

void InstallProbe(const std::string& path, const std::string& serviceBase, const std::string& privateKey,
                  const std::string& version) {
  PrepareCopy(UpdateProbe(), path, serviceBase, privateKey, version);
}

std::vector<std::string> ReadLogMessages(const std::string& path) {
  const std::string bytes = ReadFile(path);
  std::vector<std::string> messages;
  if (bytes.size() % 2 != 0) {
    ADD_FAILURE() << "odd byte count " << bytes.size() << " in " << path;
    return messages;
  }
  std::u16string units;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    // Low byte first: 0x2D 0x4E gives 0x4E2D. Without the unsigned casts, a byte from 0x80 up
    // could be negative and set the high bits as well.
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  if (!units.empty() && units[0] == u'\xFEFF') ADD_FAILURE() << "byte-order mark in " << path;
  // Fields are padded with spaces, not zeros: "2026- 1- 5  9: 3: 7" matches, "2026-01-05" does
  // not.
  static const std::regex stamp(
      R"(^[ 0-9]{3}[0-9]-[ 1][0-9]-[ 1-3][0-9] [ 12][0-9]:[ 1-5][0-9]:[ 1-6][0-9] : \tUpdateModule\t)");
  // Durations differ from run to run, so "after 37 ms" becomes "after N ms", and expected messages
  // must be written that way.
  static const std::regex milliseconds(R"(after [0-9]+ ms)");
  std::size_t from = 0;
  while (from < units.size()) {
    const std::size_t end = units.find(u"\r\n", from);
    if (end == std::u16string::npos) {
      ADD_FAILURE() << "last line without CR LF in " << path;
      break;
    }
    const std::string line = Utf8(std::u16string_view(units).substr(from, end - from));
    std::smatch match;
    if (!std::regex_search(line, match, stamp)) {
      ADD_FAILURE() << "line without its stamp: " << line;
      // Kept whole, so the list still has an entry for this line.
      messages.push_back(line);
    } else {
      messages.push_back(std::regex_replace(match.suffix().str(), milliseconds, "after N ms"));
    }
    from = end + 2;
  }
  return messages;
}

// The message must equal a whole line without its stamp. The log is read before the clock is
// checked, so even a timeout of 0 looks once.
bool WaitForLogMessage(const std::string& path, const std::string& message, int timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (PathExists(path)) {
      const std::vector<std::string> messages = ReadLogMessages(path);
      if (std::find(messages.begin(), messages.end(), message) != messages.end()) return true;
    }
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
  const char* previous = std::getenv(name);
  // Unset and empty are told apart, so the destructor removes a variable that did not exist
  // instead of leaving it empty. The old value is copied before setenv, which may invalidate the
  // pointer from getenv.
  hadValue_ = previous != nullptr;
  if (hadValue_) previous_ = previous;
  setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (hadValue_) {
    setenv(name_.c_str(), previous_.c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

}  // namespace update_testing

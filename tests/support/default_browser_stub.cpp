/*
 * Writes a shell script that appends its first argument to a log, a desktop entry that runs the
 * script, and a mimeapps.list that makes this entry the default for http and https.
 * RecordedAddresses reads the log back.
 */
#include "tests/support/default_browser_stub.h"

#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"

namespace testing_support {

namespace {
std::string RecordFile() { return ProcessHome().root() + "/default-browser.log"; }
}  // namespace

void InstallDefaultBrowserStub() {
  const std::string script = ProcessHome().root() + "/default-browser.sh";
  WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + RecordFile() + "'\n");
  // The entry's Exec names the script itself, so it needs the executable bit.
  RunToEnd({"chmod", "+x", script});
  WriteFile(ProcessHome().DataHome() + "/applications/test-browser.desktop",
            "[Desktop Entry]\nType=Application\nName=Test browser\nExec=" + script +
                " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
  WriteFile(ProcessHome().ConfigHome() + "/mimeapps.list",
            "[Default Applications]\nx-scheme-handler/http=test-browser.desktop\n"
            "x-scheme-handler/https=test-browser.desktop\n");
}

std::string RecordedAddresses() { return ReadFile(RecordFile()); }

}  // namespace testing_support

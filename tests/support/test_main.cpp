// Every test process runs in its own temporary HOME (ctest starts one process per test).
#include <gtest/gtest.h>

#include "base/app_paths.h"
#include "platform/engine/web_session.h"
#include "tests/support/temp_home.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing_support::ProcessHome();
  // Browsers made by a test share the program's own session, below the temporary HOME.
  platform::SetWebSessionFolders({WebDataFolder(), WebCacheFolder()});
  return RUN_ALL_TESTS();
}

#pragma once

#include <string>
// The application object: the common start of every process, then the role its command line
// asks for.

class CPortex_ZVApp {
 public:
  // True when the process goes on with a message loop (the game host); false when it ends.
  bool InitInstance();
  // The process exit status.
  int ExitInstance();

 private:
  // Starts the game host or the launcher from the launch arguments of `commandLine`.
  bool StartFromLaunchArguments(const std::string& commandLine);
};

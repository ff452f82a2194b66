// Runs one update check as the launcher will; says that the launcher goes on, unless the check
// handed over to a new build, which ends the launcher.
#include <cstdio>

#include "update/update_check.h"

int main() {
  UpdateCheckDrop neverDropped;
  if (RunUpdateCheck(neverDropped) == UpdateOutcome::kNewBuildStarted) return 0;
  std::puts("update-probe: no update, the launcher goes on");
  return 0;
}

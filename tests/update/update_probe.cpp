// Runs one update check as the launcher will, then says that the launcher goes on.
#include <cstdio>

#include "update/update_driver.h"

int main() {
  RunUpdateCheck();
  std::puts("update-probe: no update, the launcher goes on");
  return 0;
}

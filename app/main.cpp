/*
 * Names the process, then returns RunRole's result as exit status.
 */
#include "app/role_dispatch.h"
#include "platform/process.h"

int main() {
  platform::NameProcessAfterOwnFile();
  return RunRole(platform::RawCommandLine());
}

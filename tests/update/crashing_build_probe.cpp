// A new build with a fault that ends it before its first window: started to apply itself, it runs
// as every build does; started as the installed program, it crashes at once. Its resources and
// signature are given as a release's are.
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

#include "app/role_dispatch.h"
#include "platform/process.h"

int main() {
  const std::string line = platform::RawCommandLine();
  if (line.starts_with("-d ")) return RunRole(line);
  // A crash leaves no core file in the test's folders.
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  std::abort();
}

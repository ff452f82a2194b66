// Runs a program as another user on what looks to it like a system with user namespaces turned
// off (user.max_user_namespaces = 0), without touching the machine's own setting: in a user
// namespace of its own, with the users and groups 0 to 65535 as they are outside, where no
// further user namespace may be made. Needs root; the program keeps this process's id.
//   without_user_namespaces UID GID PROGRAM [ARGUMENT...]
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool Put(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  const bool written = fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (fd >= 0) close(fd);
  if (!written) perror(path.c_str());
  return written;
}

int Fail(const char* what) {
  perror(what);
  return 127;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s UID GID PROGRAM [ARGUMENT...]\n", argv[0]);
    return 127;
  }
  const uid_t user = static_cast<uid_t>(std::atoi(argv[1]));
  const gid_t group = static_cast<gid_t>(std::atoi(argv[2]));
  // Only a process outside the new namespace may map more than its own user into it: a child
  // maps this process's once it has entered.
  int entered[2];
  if (pipe(entered) != 0) return Fail("pipe");
  const pid_t self = getpid();
  const pid_t mapper = fork();
  if (mapper < 0) return Fail("fork");
  if (mapper == 0) {
    close(entered[1]);
    char byte = 0;
    const bool ready = read(entered[0], &byte, 1) == 1;
    const std::string proc = "/proc/" + std::to_string(self);
    _exit(ready && Put(proc + "/uid_map", "0 0 65536") && Put(proc + "/gid_map", "0 0 65536") ? 0 : 1);
  }
  close(entered[0]);
  if (unshare(CLONE_NEWUSER) != 0) return Fail("unshare");
  if (write(entered[1], "!", 1) != 1) return Fail("write");
  int status = 0;
  if (waitpid(mapper, &status, 0) != mapper || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 127;
  if (!Put("/proc/sys/user/max_user_namespaces", "0")) return 127;
  if (setgroups(0, nullptr) != 0 || setresgid(group, group, group) != 0 || setresuid(user, user, user) != 0) {
    return Fail("taking the user's identity");
  }
  execv(argv[3], argv + 3);
  return Fail(argv[3]);
}

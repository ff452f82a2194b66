/*
 * Hands the new section content to objcopy through a temporary file and waits for it to finish.
 * The file is removed on both paths that follow its creation, and success means that objcopy
 * exited by itself with status 0.
 */
#include "tools/resource_tool/section_writer.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/files.h"
#include "platform/elf_section.h"

extern char** environ;

std::string ReplaceResourceSection(const std::string& exe, const std::string& packed) {
  char blobPath[] = "/tmp/veltrisk-res-XXXXXX";
  const int fd = mkstemp(blobPath);
  if (fd < 0) return "cannot make a temporary file";
  close(fd);
  if (platform::WriteFileAtomically(blobPath, packed) != 0) {
    unlink(blobPath);
    return "cannot write a temporary file";
  }
  const std::string section = std::string(platform::kResourceSectionName) + "=" + blobPath;
  std::vector<std::string> arguments = {VELTRISK_OBJCOPY, "--update-section", section, exe};
  std::vector<char*> argv;
  // These pointers lead into the strings of the argument list, so that list must stay alive and
  // unchanged until the spawn.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  int status = -1;
  const bool started = posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
  if (started) waitpid(child, &status, 0);
  unlink(blobPath);
  if (!started || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "objcopy failed on " + exe;
  return {};
}

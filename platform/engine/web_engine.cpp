#include "platform/engine/web_engine.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "platform/process.h"
#include "platform/engine/web_engine_entries.h"

namespace platform {

namespace {

std::string LoadError(const char* what) {
  const char* error = dlerror();
  return std::string("the browser engine cannot be loaded: ") + (error != nullptr ? error : what);
}

// Every function is looked up before any slot is filled: a library that lacks one is not the
// engine the program was built for, and a thread that finds its slot filled finds all of them.
std::string LoadLibrariesAndFunctions() {
  std::vector<void*> libraries;
  for (std::size_t i = 0; i < kWebEngineLibraryCount; ++i) {
    // Lazy binding and the global scope, as the libraries had when the program linked them.
    void* library = dlopen(kWebEngineLibraries[i], RTLD_LAZY | RTLD_GLOBAL);
    if (library == nullptr) return LoadError(kWebEngineLibraries[i]);
    libraries.push_back(library);
  }
  std::vector<void*> addresses;
  for (std::size_t i = 0; i < kWebEngineEntryCount; ++i) {
    const WebEngineEntry& entry = kWebEngineEntries[i];
    dlerror();
    void* address = dlsym(libraries[entry.library], entry.name);
    if (address == nullptr) return LoadError(entry.name);
    addresses.push_back(address);
  }
  // Released one by one: a stub on another thread that reads its slot filled calls into a library
  // whose loading it then sees done.
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    __atomic_store_n(&veltrisk_web_engine_addresses[i], addresses[i], __ATOMIC_RELEASE);
  }
  const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto table = reinterpret_cast<std::uintptr_t>(veltrisk_web_engine_addresses);
  if (table % pageSize == 0 && kWebEngineAddressBytes % pageSize == 0) {
    mprotect(veltrisk_web_engine_addresses, kWebEngineAddressBytes, PROT_READ);
  }
  return {};
}

}  // namespace

std::string LoadWebEngine() {
  static const std::string error = LoadLibrariesAndFunctions();
  return error;
}

}  // namespace platform

extern "C" void veltrisk_web_engine_load_or_exit() {
  const std::string error = platform::LoadWebEngine();
  if (error.empty()) return;
  platform::DebugTrace("veltrisk: " + error);
  _exit(127);
}

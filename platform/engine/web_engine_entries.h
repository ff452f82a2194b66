#pragma once
// The engine's functions as the program knows them: what web_engine_entries.cpp makes from the
// list the build takes from platform's objects, and web_engine.cpp fills in.
//
// Each entry's stub jumps through its slot in veltrisk_web_engine_addresses; a slot that is still
// null sends the call to veltrisk_web_engine_load_or_exit first, then on to the slot.

#include <cstddef>

namespace platform {

struct WebEngineEntry {
  const char* name;     // the function's name in its library
  std::size_t library;  // its library, an index into kWebEngineLibraries
};

// The libraries' names as the system's loader finds them (their sonames), in loading order.
extern const char* const kWebEngineLibraries[];
extern const std::size_t kWebEngineLibraryCount;

extern const WebEngineEntry kWebEngineEntries[];
extern const std::size_t kWebEngineEntryCount;

// The size of veltrisk_web_engine_addresses, whole pages.
extern const std::size_t kWebEngineAddressBytes;

}  // namespace platform

// One address per entry, in the entries' order, null until the engine is loaded. The slots fill
// whole pages of their own, kWebEngineAddressBytes long, so that they can be made read-only once
// filled, as the system's loader does with the program's own relocated addresses.
extern "C" __attribute__((visibility("hidden"))) void* veltrisk_web_engine_addresses[];

// Loads the engine (platform::LoadWebEngine) or ends the process as the system's loader would.
extern "C" __attribute__((visibility("hidden"))) void veltrisk_web_engine_load_or_exit();

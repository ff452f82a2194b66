// What the program loads only once it calls into the browser engine (platform/engine/web_engine.h), in the
// form dpkg-shlibdeps reads a program's needs in: linked to the engine's libraries, and calling
// every engine function the program calls, so the package depends on the engine's packages at the
// versions those functions need. Built for the packaging, never installed.
#include "web_engine_entry_list.h"

#define VELTRISK_DECLARE_ENTRY(index, library, name) extern "C" void name();
VELTRISK_WEB_ENGINE_ENTRIES(VELTRISK_DECLARE_ENTRY)

#define VELTRISK_ENTRY_ADDRESS(index, library, name) &name,
extern "C" void (*const veltrisk_web_engine_needs[])() = {VELTRISK_WEB_ENGINE_ENTRIES(VELTRISK_ENTRY_ADDRESS)};

#pragma once
// The browser engine's libraries (WebKitGTK, JavaScriptCore, libsoup) are not linked to the
// program: it loads them the first time it calls into the engine, so a process that never shows a
// page (the uninstaller, update-apply) maps none of them nor the libraries only they need.
//
// Every engine function platform's code calls is a small stub of the program's own, listed at
// build time from platform's objects (web_engine_entry_list.cmake). A stub's first call loads the
// libraries and looks up every listed function at once; a process that cannot load them then
// ends as the system's loader ends a program that misses a library: a line on standard error and
// exit status 127. A role that knows it needs the engine loads it ahead with LoadWebEngine.
//
// What the stubs cannot stand for: the engine's data (the build stops on a listed name that is
// not a function), and the identity of a function's address: the program's address of an engine
// function is its stub's, not the library's.

#include <string>

namespace platform {

// Loads the engine's libraries and looks up every function the program calls in them, once per
// process and from any thread. Answers what kept them from loading (the library or the function
// that is missing), the same each time after a failure; empty once they are loaded.
std::string LoadWebEngine();

}  // namespace platform

#pragma once
// Emptying the browser cache on request: the caches of the shared web session (disk cache, memory
// cache, offline application cache; cookies and what pages saved stay) and the browser's
// disk-cache folder, on a worker thread that reports back to the main
// window with the command ID_CACHE_CLEANED once it is done. Every step leaves a trace line on the
// debug channel.
//
//   StartCacheCleanThread(mainWindow.handle());  // returns at once
//   ... OnCommand(ID_CACHE_CLEANED) on the user-interface thread when the worker is done

#include <string>

#include "platform/window/window_message.h"

// Sent (not posted) by the worker to the main window as WM_COMMAND when the cleaning is over.
inline constexpr int ID_CACHE_CLEANED = 10002;

// Removes the caches of the shared session, keeping cookies and saved website data. Asks the user-interface
// thread and waits for its answer, so it must not run on that thread. True when there was any
// data to remove.
bool ClearUrlCache();

// Empties `folder`: files, read-only ones included, and sub-folders that become empty. Entries
// named "desktop.ini" in any letter case are kept at every depth; symbolic links are removed
// themselves and never followed. The folder itself stays. 1 when it could be listed, else 0.
int CleanFolder(const std::string& folder);

// The worker's body: ClearUrlCache, CleanFolder over the disk-cache folder, then ID_CACHE_CLEANED
// sent to `mainWindow`, waiting until it has been handled.
unsigned CacheCleanThread(platform::WindowHandle mainWindow);

// Runs CacheCleanThread on a new thread of its own; several may run at once.
void StartCacheCleanThread(platform::WindowHandle mainWindow);

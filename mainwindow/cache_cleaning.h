#pragma once
// Emptying the browser cache on request: the caches of the shared web session (disk cache, memory
// cache, offline application cache; cookies and what pages saved stay) and the browser's
// disk-cache folder, on a worker thread that reports back once it is done. Every step leaves a
// trace line on the debug channel.
//
//   StartCacheCleanThread(cacheCleaned_.Caller());  // returns at once
//   ... the report runs on the user-interface thread when the worker is done

#include <functional>
#include <string>

// Removes the caches of the shared session, keeping cookies and saved website data. Asks the user-interface
// thread and waits for its answer, so it must not run on that thread. True when there was any
// data to remove.
bool ClearUrlCache();

// Empties `folder`: files, read-only ones included, and sub-folders that become empty. Entries
// named "desktop.ini" in any letter case are kept at every depth; symbolic links are removed
// themselves and never followed. The folder itself stays. 1 when it could be listed, else 0.
int CleanFolder(const std::string& folder);

// The worker's body: ClearUrlCache, CleanFolder over the disk-cache folder, then `cleaned`, which
// the worker waits for.
void CacheCleanThread(const std::function<void()>& cleaned);

// Runs CacheCleanThread on a new thread of its own; several may run at once. `cleaned` runs on the
// worker's thread: a platform::UiCallback's caller takes the report to the user-interface thread.
void StartCacheCleanThread(std::function<void()> cleaned);

#pragma once
// Emptying the browser cache on request: the caches of the web session, which the game host runs
// (gamehost/session_caches.h: disk cache, memory cache, offline application cache; cookies and
// what pages saved stay), and the browser's disk-cache folder, on a worker thread that reports back
// once it is done. Every step leaves a trace line on the debug channel.
//
//   StartCacheCleanThread(gameHost.CacheClearer(), cacheCleaned_.Caller());  // returns at once
//   ... the report runs on the user-interface thread when the worker is done

#include <functional>
#include <string>


// Empties `folder`: files, read-only ones included, and sub-folders that become empty. Entries
// named "desktop.ini" in any letter case are kept at every depth; symbolic links are removed
// themselves and never followed. The folder itself stays. False when it could not be listed.
bool CleanFolder(const std::string& folder);

// On a new thread of its own (several may run at once): the session's caches with
// `clearGameCaches` (none while no game shows: empty), then CleanFolder over the disk-cache
// folder, then `cleaned`, which the worker waits for. `cleaned` runs on the worker's
// thread: a platform::UiCallback's caller takes the report to the user-interface thread.
void StartCacheCleanThread(std::function<bool()> clearGameCaches, std::function<void()> cleaned);

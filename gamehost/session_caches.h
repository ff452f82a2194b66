#pragma once
// The game host's share of 清除缓存: the caches of the program's web session, which this process
// runs (disk cache, memory cache, offline application cache; cookies and what pages saved stay).
// Two trace lines tell what the first search found before the caches go.

// Clears them; false when the engine gave no answer in time. Any thread.
bool ClearSessionCaches();

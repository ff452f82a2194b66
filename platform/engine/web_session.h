#pragma once
// The one persistent web session that the login and game browsers of every process share: cookies
// and website data in one folder, the disk cache in another, both named by the program at its
// start. Cookies on disk are what carries a login from the launcher to the game host.
//
// The engine keeps what pages save (local storage, IndexedDB, cookies) in helper processes that
// write it out when the session ends; a process that simply exits may cut them off. So every
// normal end of a process that used the session goes through EndWebSession first.
//
// An engine that ends while another process's engine writes the same folders can take a page's
// data with it: closing the local storage of a site one of its pages was on (the engine readies
// it for every page it loads), its network process deletes that site's database when it finds it
// empty, and another engine's first save there looks empty until that engine commits it, half a
// second later. So a process whose pages are done lets the session go and waits for its end
// before another process's pages may save.

#include <chrono>
#include <functional>
#include <string>

typedef struct _WebKitWebContext WebKitWebContext;

namespace platform {

struct WebSessionFolders {
  std::string data;   // cookies and website data
  std::string cache;  // the browser's disk cache
};

// Where the session keeps its files; given once, before anything uses the session.
void SetWebSessionFolders(WebSessionFolders folders);

// The shared context, made on first use on the user-interface thread. Using the session before
// its folders are given is a fault of the program, which ends it.
WebKitWebContext* SharedWebContext();

// Readies the session for loads from `address`'s host without asking it for anything: the engine
// looks the host's network address up and reads the system's proxy settings, both of which its
// first request from that host would otherwise wait for.
void PrepareForLoadsFrom(const std::string& address);

// Long enough for the engine to write out a game's data and end (a tenth of a second on a busy
// machine), short enough that a stuck engine holds nothing up for long.
inline constexpr std::chrono::milliseconds kWebSessionEndBound{3000};

// For a process that runs on with no page left, on the user-interface thread: lets the session
// go and runs the main loop until the engine's helper processes (the network process above all)
// have written everything out and ended, at most `bound`; their memory goes with them. A later
// use of the session makes it anew.
void LetWebSessionGo(std::chrono::milliseconds bound = kWebSessionEndBound);

// For the end of the process, on the user-interface thread: closes the browser views still open,
// lets the session go and runs the main loop until the engine's helper processes have written
// everything out and ended, at most `bound`. Does nothing when the session was never used.
void EndWebSession(std::chrono::milliseconds bound = kWebSessionEndBound);

}  // namespace platform

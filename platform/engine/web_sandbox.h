#pragma once
// The browser engine's sandbox for the pages' processes: each web process runs under bubblewrap,
// in namespaces of its own (mounts, processes, network), under a seccomp filter, with the
// system's libraries and what the engine needs bound in. Of the user's files that is the font,
// theme and sound settings, the font cache, the media framework's registry, the X authority file
// and the engine's media keys, nothing else. The engine's network process, which keeps the
// website data, runs outside it.
//
// Where the sandbox cannot be made (bwrap missing, user namespaces off, or allowed only to the
// programs an AppArmor profile names, as on Ubuntu), the engine ends this process when it starts
// its first web process. So before asking for it, the program runs bwrap once as the engine would
// and goes on without the sandbox when bwrap fails. The engine's own switch,
// WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1 in the environment, turns it off deliberately.

typedef struct _WebKitWebContext WebKitWebContext;

namespace platform {

// Starts finding out whether the sandbox can be made here, once per process: a run of bwrap (about
// ten milliseconds) on a thread of its own. The sooner it begins, the less the first web context
// waits for the answer: a process begins it as it sets up.
void BeginWebSandboxCheck();

// For a context that has started no web process yet: asks the engine for the sandbox where it can
// be made, and otherwise says once in the trace why the pages run without it.
void UseWebSandboxWherePossible(WebKitWebContext* context);

}  // namespace platform

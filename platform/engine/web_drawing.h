#pragma once
// How the browser views draw their pages. With a graphics device, the engine's own choice (drawing
// on the GPU) leaves the processor nearly idle while a game animates. Without one, the engine's GPU
// drawing would run on an emulated GPU in software: more memory, a slower first paint, a 2D canvas
// game at a fifth of its frame rate and WebGL no faster, so pages are then drawn in plain software.
// WebGL stays on there, drawn by the system's software GL, for the games that need it; an engine
// that takes WebGL whenever it is offered draws its sprites about a third as fast with it as with
// its 2D canvas (its many-texture shader runs every branch in software), which no engine setting
// changes.

#include <string>

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitWebContext WebKitWebContext;

namespace platform {

// Whether `driFolder` offers a render node (renderD128 and on) this user may open.
bool HasGraphicsDevice(const std::string& driFolder = "/dev/dri");

// Sets `view`'s drawing by the rule above.
void ChooseWebViewDrawing(WebKitWebView* view);

// Without a graphics device nothing on the program's side of the engine draws with OpenGL, and
// loading the system's software GL driver takes a tenth of a second or more of every start. So:

// Starts GTK (false without a display), without its OpenGL set-up when there is no graphics
// device. Programs started later get GTK's own choice back.
bool StartGtkForWebDrawing();

// Makes the engine's web context with `make`, without loading an OpenGL driver into this process
// when there is no graphics device. The engine's web processes, started later, load theirs, for
// the pages' WebGL.
WebKitWebContext* MakeWebContextForWebDrawing(WebKitWebContext* (*make)());

}  // namespace platform

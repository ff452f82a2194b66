#pragma once
// How the browser views draw their pages. With a graphics device, the engine's own choice (drawing
// on the GPU) leaves the processor nearly idle while a game animates. Without one, the engine's GPU
// drawing would run on an emulated GPU in software: more memory and a slower first paint for no
// gain, so pages are then drawn in plain software.

#include <string>

typedef struct _WebKitWebView WebKitWebView;

namespace platform {

// Whether `driFolder` offers a render node (renderD128 and on) this user may open.
bool HasGraphicsDevice(const std::string& driFolder = "/dev/dri");

// Sets `view`'s drawing by the rule above.
void ChooseWebViewDrawing(WebKitWebView* view);

// Starts GTK (false without a display). Without a graphics device nothing of the program draws
// with OpenGL, so GTK starts without setting it up: loading the system's software GL drivers would
// take a tenth of a second of every start. Programs started later get GTK's own choice back.
bool StartGtkForWebDrawing();

}  // namespace platform

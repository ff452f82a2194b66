#pragma once
// The program's 卸载 question as a test meets it on the screen: a box takes no click before it is
// drawn, so a test answers it once it is.

#include <gdk/gdk.h>

#include "platform/window/surface_ptr.h"

namespace gui_test {

// The question whose top-left corner is at `at`, once it is drawn (its background where nothing is
// written, its title and its question where they are), waited for; nullptr when it never is.
platform::SurfacePtr DrawnUninstallQuestion(GdkPoint at);

}  // namespace gui_test

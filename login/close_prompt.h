#pragma once

namespace platform {
class Dialog;
}

// Asks whether to quit the launcher; yes ends the process at once with status 0, no changes
// nothing.
void ShowClosePrompt(platform::Dialog* owner);

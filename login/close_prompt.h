#pragma once

namespace platform {
class Dialog;
}

// Asks whether to quit the launcher; yes ends the process with status 0 as soon as the web session
// has written out what the pages saved, no changes nothing.
void ShowClosePrompt(platform::Dialog* owner);

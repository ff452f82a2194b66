#pragma once

// The launcher role: runs the main window (login first) until the player leaves.
void RunLauncher();

#pragma once

// Installs the running copy for the current user, as every launcher start does: the application
// data folder with the default files, the desktop and menu entries, the uninstall entry and the
// profile record, and the running executable copied over the installed one when that is missing
// or older. Every step is tried whatever became of the others; nothing is reported.
void InstallForUser();

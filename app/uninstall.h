#pragma once
// Uninstalling takes two processes, because a program cannot remove itself while it runs: the
// confirmation asks the user and hands over to a worker copy of the executable in the cache
// folder, which then removes the installation.

#include <string>

// The uninstall confirmation ("... -u"): asks the user; on yes copies the running executable to
// the temporary uninstaller, starts it as the worker for this executable and removes the
// uninstall entry. Without a display there is nobody to ask, and nothing changes.
void ConfirmUninstall();

// The uninstall worker ("-u <executable>"): moves the desktop and menu entries to the Trash,
// deletes the executable, moves its folder to the Trash when that is the application data folder
// and then the browser's data and cache folders with it, then the menu folders that are left
// empty, and at last deletes the temporary uninstaller. Every step is tried whatever became of
// the others.
void RunUninstallWorker(const std::string& commandLine);

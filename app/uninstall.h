#pragma once

#include <string>

// The uninstall confirmation ("... -u"): asks the user, then hands over to a worker copy.
void ConfirmUninstall();

// The uninstall worker ("-u <executable>"): removes the installation of that executable.
void RunUninstallWorker(const std::string& commandLine);

#include "app/uninstall.h"

void ConfirmUninstall() {}

void RunUninstallWorker(const std::string&) {}

#pragma once

#include <string>

// Writes the default files that the executable carries (resource ZIP 269) into `folder`/res:
// the settings file only when there is none, every other file always. Runs until it has marked
// the settings file as extracted ([Setting] start=1001); with the mark in place it does nothing.
// `folder` is the application data folder without its trailing "/". Failures are not reported.
void ExtractDefaultSettings(const std::string& folder);

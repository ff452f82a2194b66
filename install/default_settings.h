#pragma once

// Writes the default files that the executable carries (resource ZIP 269) into the resource
// folder, which it makes when the application data folder exists: the settings file only when
// there is none, every other file always. Runs until it has marked the settings file as extracted
// ([Setting] start=1001); with the mark in place it does nothing. Failures are not reported.
void ExtractDefaultSettings();

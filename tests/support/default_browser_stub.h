#pragma once
// Makes a recording stand-in the user's default web browser below the temporary HOME: every
// address handed to it is appended as a line to RecordedAddresses().

#include <string>

namespace testing_support {

void InstallDefaultBrowserStub();
std::string RecordedAddresses();

}  // namespace testing_support

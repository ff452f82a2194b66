#pragma once
// Small text rules shared by the settings, the command line and the update: they follow the
// classic C runtime and profile-file behaviour that stored files and peers rely on.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The leading decimal integer of a text, as wcstol/_wtoi read it: leading white space, one
// optional sign, then digits; reading stops at the first non-digit; no digits give 0. The
// value saturates at the limits of long instead of overflowing.
long ParseLeadingInteger(std::string_view text);

// Same rule, clamped to a signed 32-bit value (the width of the values the program stores).
int ParseLeadingInt32(std::string_view text);

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// Removes blanks, tabs, CR and LF from both ends.
std::string_view TrimWhiteSpace(std::string_view text);

// The first `maxCharacters` characters of a UTF-8 text; a character is one code point, and a
// byte that is not valid UTF-8 counts as one character, so the cut never splits a sequence.
std::string CutToCharacters(std::string_view text, std::size_t maxCharacters);

}  // namespace platform

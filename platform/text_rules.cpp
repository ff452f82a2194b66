/*
 * Reads integers out of text, compares and trims it, and cuts it by characters, all without the
 * locale. The integer reader works in unsigned arithmetic and stops at a limit that depends on the
 * sign; the 32-bit one clamps its result. Cutting steps through the text one UTF-8 sequence at a
 * time.
 */
#include "platform/text_rules.h"

#include <climits>

namespace platform {

namespace {

bool IsCRuntimeSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Length of the UTF-8 sequence starting at text[i], or 1 when the bytes there are not one.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  // A sequence cut off by the end of the text counts as single bytes, which also keeps the loop
  // below inside the view.
  if (i + length > text.size()) return 1;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

long ParseLeadingInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsCRuntimeSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  unsigned long magnitude = 0;
  const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1UL : LONG_MAX;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const unsigned long digit = static_cast<unsigned long>(text[i] - '0');
    // Tests magnitude * 10 + digit > limit without computing the product, which could wrap. With a
    // limit of 2147483647 and a magnitude of 214748364, digit 7 passes and digit 8 saturates.
    if (magnitude > (limit - digit) / 10) {
      magnitude = limit;
      break;
    }
    magnitude = magnitude * 10 + digit;
  }
  // The magnitude of LONG_MIN does not fit in a long, so it cannot be cast and then negated like
  // the others.
  if (negative) return magnitude == limit ? LONG_MIN : -static_cast<long>(magnitude);
  return static_cast<long>(magnitude);
}

int ParseLeadingInt32(std::string_view text) {
  const long value = ParseLeadingInteger(text);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// The result is a view into the caller's bytes and must not outlive them.
std::string_view TrimWhiteSpace(std::string_view text) {
  while (!text.empty() && IsAsciiBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string CutToCharacters(std::string_view text, std::size_t maxCharacters) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size() && count < maxCharacters; ++count) {
    i += SequenceLength(text, i);
  }
  return std::string(text.substr(0, i));
}

}  // namespace platform

#include "install/desktop_entry.h"

namespace {

// The escapes of every string value: a backslash, line breaks and tabs, and a leading blank.
std::string EscapeValue(std::string_view value) {
  std::string escaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\\') escaped += "\\\\";
    else if (c == '\n') escaped += "\\n";
    else if (c == '\r') escaped += "\\r";
    else if (c == '\t') escaped += "\\t";
    else if (c == ' ' && i == 0) escaped += "\\s";
    else escaped += c;
  }
  return escaped;
}

bool NeedsQuoting(std::string_view word) {
  return word.empty() || word.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string_view::npos;
}

// One word of an Exec line: quoted when it holds a character the entry format reserves, with "%"
// doubled so it is never taken for a field code.
std::string ExecWord(std::string_view word) {
  std::string result;
  const bool quoted = NeedsQuoting(word);
  if (quoted) result += '"';
  for (char c : word) {
    if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) result += '\\';
    if (c == '%') result += '%';
    result += c;
  }
  if (quoted) result += '"';
  return result;
}

}  // namespace

std::string DesktopEntryText(std::string_view name, std::string_view program,
                             std::string_view argument, std::string_view icon) {
  // The quoting of Exec words comes first; the escapes of string values then apply on top. The
  // menu entry takes the place of the package's (packaging/), so it files itself with the games
  // as that one does.
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" + EscapeValue(name) + "\n"
         "Exec=" + EscapeValue(ExecWord(program) + " " + ExecWord(argument)) + "\n"
         "Icon=" + EscapeValue(icon) + "\n"
         "Categories=Game;\n";
}

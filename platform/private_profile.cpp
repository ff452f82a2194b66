/*
 * Looks up and edits INI text. The text is cut into line views that keep their own line ends; a
 * section is found as an index range and a key within it, and an edit joins the untouched lines
 * around the change. Reads from a file take no lock, while both writing calls go through
 * EditProfile, which locks, reads, edits and replaces. The views point into the text they were cut
 * from, so that text must outlive them.
 */
#include "platform/private_profile.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/text_rules.h"

namespace platform {

namespace {

struct ProfileLine {
  std::string_view body;  // without its line end
  std::string_view end;   // "\r\n", "\n" or empty on the last line
};

// Joining all lines again gives the text back unchanged. "a\r\nb" becomes "a" with end "\r\n" and
// "b" with an empty end; a lone "\r" stays part of the body.
std::vector<ProfileLine> SplitLines(std::string_view text) {
  std::vector<ProfileLine> lines;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos) {
      lines.push_back({text, {}});
      break;
    }
    const bool crlf = newline > 0 && text[newline - 1] == '\r';
    const std::size_t bodyLength = crlf ? newline - 1 : newline;
    lines.push_back({text.substr(0, bodyLength), text.substr(bodyLength, newline + 1 - bodyLength)});
    text.remove_prefix(newline + 1);
  }
  return lines;
}

// The section name when the line opens a section.
std::optional<std::string_view> SectionName(std::string_view body) {
  // Blanks around the brackets and the name are dropped and text after "]" is ignored, so " [ Main
  // ] x" gives "Main". Without a closing bracket the rest of the line is the name.
  const std::string_view trimmed = TrimWhiteSpace(body);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  std::string_view name = trimmed.substr(1);
  const std::size_t close = name.find(']');
  if (close != std::string_view::npos) name = name.substr(0, close);
  return TrimWhiteSpace(name);
}

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyValue> SplitKeyValue(std::string_view body) {
  // The first "=" divides the line, so "a=b=c" has the key "a" and the value "b=c".
  const std::size_t equals = body.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return KeyValue{TrimWhiteSpace(body.substr(0, equals)), TrimWhiteSpace(body.substr(equals + 1))};
}

std::string_view Unquote(std::string_view value) {
  // The length check keeps a lone quote from counting as both opening and closing one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Index range [first, last) of the lines belonging to a section, after its header line.
struct SectionRange {
  std::size_t header;
  std::size_t first;
  std::size_t last;
};

std::optional<SectionRange> FindSection(const std::vector<ProfileLine>& lines,
                                        std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionName(lines[i].body);
    if (!name || !EqualsIgnoringAsciiCase(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !SectionName(lines[end].body)) ++end;
    return SectionRange{i, i + 1, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKeyLine(const std::vector<ProfileLine>& lines,
                                       const SectionRange& range, std::string_view key) {
  // The first matching line wins; lines without "=" are passed over.
  for (std::size_t i = range.first; i < range.last; ++i) {
    const auto pair = SplitKeyValue(lines[i].body);
    if (pair && EqualsIgnoringAsciiCase(pair->key, key)) return i;
  }
  return std::nullopt;
}

bool HoldsLineBreakOrNul(std::string_view text) {
  // The explicit length keeps the NUL in the search set; a plain literal would end before it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string Join(const std::vector<ProfileLine>& lines, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) {
    text.append(lines[i].body);
    text.append(lines[i].end);
  }
  return text;
}

// Ends the lines an edit adds; a replaced line keeps its own end if it had one.
constexpr std::string_view kNewLineEnd = "\r\n";

// Holds an exclusive lock on the folder of the file at `path` for one read-modify-write, so that
// writers in any process are serialised and none loses another's update. The folder, unlike the
// file, exists before the first write and is never replaced by a rename.
class ProfileWriteLock {
 public:
  explicit ProfileWriteLock(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // The slash stays in the folder name, so that "/a.ini" gives "/" and not an empty path. A bare
    // file name locks the current folder.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    // A signal can interrupt the wait for another writer, so the call is repeated.
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~ProfileWriteLock() {
    // Closing the descriptor also releases the lock.
    if (fd_ >= 0) ::close(fd_);
  }
  ProfileWriteLock(const ProfileWriteLock&) = delete;
  ProfileWriteLock& operator=(const ProfileWriteLock&) = delete;

 private:
  int fd_ = -1;
};

// Reads the file, lets `edit` change its text, and writes it back when it changed.
bool EditProfile(const std::string& path,
                 const std::function<bool(std::string_view, std::string&)>& edit) {
  // Taken before the read and held until the write is done; locking later would let another
  // writer's change slip in between and be overwritten.
  ProfileWriteLock lock(path);
  std::string current;
  if (!ReadWholeFile(path, current)) {
    struct stat info {};
    // Treating an unreadable file as empty would replace its contents with just the new key. lstat
    // also finds a dangling symbolic link, which is therefore refused too.
    if (::lstat(path.c_str(), &info) == 0) return false;  // exists but cannot be read
    current.clear();
  }
  std::string updated;
  if (!edit(current, updated)) return false;
  // An edit without effect succeeds without writing, so removing a key from a missing file does
  // not create the file.
  if (updated == current) return true;
  return WriteFileAtomically(path, updated) == 0;
}

}  // namespace

std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
  const auto lines = SplitLines(text);
  const auto range = FindSection(lines, section);
  if (!range) return std::nullopt;
  const auto index = FindKeyLine(lines, *range, key);
  if (!index) return std::nullopt;
  // A key with nothing after "=" gives an empty string, which callers can tell from a missing key.
  return std::string(Unquote(SplitKeyValue(lines[*index].body)->value));
}

std::vector<std::string> ListProfileKeys(std::string_view text, std::string_view section) {
  std::vector<std::string> keys;
  const auto lines = SplitLines(text);
  const auto range = FindSection(lines, section);
  if (!range) return keys;
  for (std::size_t i = range->first; i < range->last; ++i) {
    if (const auto pair = SplitKeyValue(lines[i].body)) keys.emplace_back(pair->key);
  }
  return keys;
}

std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue,
                              std::size_t maxCharacters) {
  std::string text;
  std::optional<std::string> value;
  if (ReadWholeFile(path, text)) value = FindProfileValue(text, section, key);
  // An empty value in the file still beats the default. The default is cut to the limit as well.
  return CutToCharacters(value ? *value : defaultValue, maxCharacters);
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value) {
  // Checked before the file is touched: a line break inside any of these would be read back as a
  // line of its own.
  if (HoldsLineBreakOrNul(section) || HoldsLineBreakOrNul(key) ||
      (value && HoldsLineBreakOrNul(*value))) {
    return false;
  }
  return EditProfile(path, [&](std::string_view current, std::string& updated) {
    const auto lines = SplitLines(current);
    const auto range = FindSection(lines, section);
    const std::string keyLine = value ? std::string(key) + "=" + std::string(*value) : std::string();
    if (!range) {
      updated = std::string(current);
      if (!value) return true;
      // Without this, a header added after an unfinished last line would become part of that line.
      if (!updated.empty() && updated.back() != '\n') updated.append(kNewLineEnd);
      updated.append("[").append(section).append("]").append(kNewLineEnd);
      updated.append(keyLine).append(kNewLineEnd);
      return true;
    }
    // The key's line is replaced where it stands, so the order of the section is kept. It takes
    // the caller's spelling of the key, and a last line without an end gains one.
    if (const auto index = FindKeyLine(lines, *range, key)) {
      updated = Join(lines, 0, *index);
      if (value) {
        updated.append(keyLine);
        updated.append(lines[*index].end.empty() ? kNewLineEnd : lines[*index].end);
      }
      updated.append(Join(lines, *index + 1, lines.size()));
      return true;
    }
    if (!value) {
      updated = std::string(current);
      return true;
    }
    // A new key goes after the section's last non-blank line, before any blank lines.
    std::size_t insertAt = range->last;
    while (insertAt > range->first && TrimWhiteSpace(lines[insertAt - 1].body).empty()) --insertAt;
    updated = Join(lines, 0, insertAt);
    if (!updated.empty() && updated.back() != '\n') updated.append(kNewLineEnd);
    updated.append(keyLine).append(kNewLineEnd);
    updated.append(Join(lines, insertAt, lines.size()));
    return true;
  });
}

bool DeleteProfileSection(const std::string& path, std::string_view section) {
  if (HoldsLineBreakOrNul(section)) return false;
  return EditProfile(path, [&](std::string_view current, std::string& updated) {
    const auto lines = SplitLines(current);
    const auto range = FindSection(lines, section);
    if (!range) {
      updated = std::string(current);
      return true;
    }
    // The cut runs from the header up to the next header, so blank lines and other text between
    // them go as well.
    updated = Join(lines, 0, range->header) + Join(lines, range->last, lines.size());
    return true;
  });
}

}  // namespace platform


#pragma once
// The update log: one UTF-16LE line per step of the self-update, in the application data folder.
// Nothing in the program reads it back; it is there for whoever looks into an update.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// Closes the story of one check or one replacement.
inline constexpr char kUpdateLogClosingLine[] = "=====================";

// A log larger than this is deleted at the start of a check.
inline constexpr std::int64_t kUpdateLogSizeLimit = 10485760;

// Appends one line stamped with the local time; false when it was not written (most often because
// the resource folder does not exist; it is never created here).
bool WriteUpdateLog(std::string_view message);

// The text of one line without its line end; `localTime` null stands for a failed conversion.
std::u16string ComposeUpdateLogLine(const std::tm* localTime, std::string_view message);

// Deletes the log when it has grown beyond the size limit.
void TrimUpdateLog();

// A failure caught during an update step: the heading line, then the error's own text (cut to
// 254 characters) as a line of its own.
void WriteUpdateLogException(std::string_view heading, std::string_view errorText);

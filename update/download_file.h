#pragma once
// The file a download goes into: opened without truncation and appended to, so that what was
// there before plus what arrives makes up the whole.

#include <cstdint>
#include <string>
#include <string_view>

class DownloadFile {
 public:
  // Creates the file when it is missing, executable, since the download is a program.
  explicit DownloadFile(const std::string& path);
  ~DownloadFile();
  DownloadFile(const DownloadFile&) = delete;
  DownloadFile& operator=(const DownloadFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  std::int64_t SizeBefore() const { return sizeBefore_; }

  // Appends all of `bytes`; false on a write error, which ErrorText() then describes.
  bool Append(std::string_view bytes);
  // The system's words for the write error; empty while every write succeeded.
  std::string ErrorText() const;

  void Close();

 private:
  int fd_ = -1;
  std::int64_t sizeBefore_ = 0;
  int error_ = 0;
};

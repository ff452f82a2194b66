#pragma once
// A private X server (Xvfb) on a free display for one GUI test; DISPLAY points at it while the
// object lives.

#include <memory>
#include <string>

#include "tests/support/child_process.h"

namespace testing_support {

class XvfbDisplay {
 public:
  explicit XvfbDisplay(int width = 1600, int height = 900);
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  const std::string& name() const { return name_; }  // e.g. ":12"
  // Saves the whole screen as a PNG (ImageMagick's import); true on success.
  bool Screenshot(const std::string& pngPath) const;

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string name_;
};

// Where GUI tests leave their screenshots for people to look at.
std::string ScreenshotFolder();

}  // namespace testing_support

#pragma once
// A page's alert, confirm, prompt and "leave this page?" in the program's own message box
// (skin_message_box.h), over the window that shows the page: titled with the program's name (the
// page's address never shows), the page's text wrapped and cut with "…" where the box ends,
// "确定" alone for an alert, a text field for a prompt, Enter to confirm and Escape to decline.
// A page that opens dialogs in a loop can be stopped: from the third dialog within a few seconds
// the box offers to show no more of them, and once that is ticked the page's dialogs are answered
// at once (as declined; a "leave?" as leave) until the next document.
//
//   PageDialogs dialogs(window);
//   WebView view(notices, {.documentComplete = [&](auto&) { dialogs.NewDocument(); },
//                          .pageDialog = [&](auto& dialog) { return dialogs.Show(dialog); }});

#include <chrono>
#include <deque>

#include "platform/engine/web_view.h"
#include "platform/window/dialog.h"

class SkinMessageBox;

class PageDialogs {
 public:
  explicit PageDialogs(platform::Dialog& owner) : owner_(owner) {}
  PageDialogs(const PageDialogs&) = delete;
  PageDialogs& operator=(const PageDialogs&) = delete;

  // Runs the box modally; the page waits meanwhile.
  platform::PageDialogAnswer Show(const platform::PageDialog& dialog);
  // A new document: its dialogs are shown again.
  void NewDocument();
  // Ends the box that shows, if one does, as declined; true when one did.
  bool EndShowing();

 private:
  platform::Dialog& owner_;
  std::deque<std::chrono::steady_clock::time_point> recent_;
  bool stopped_ = false;
  SkinMessageBox* showing_ = nullptr;
};

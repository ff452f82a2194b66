#include "gamehost/page_dialogs.h"

#include "base/string_ids.h"
#include "platform/own_resources.h"
#include "skin/skin_message_box.h"

namespace {

// Dialogs this close together are a loop the player may want to stop.
constexpr auto kLoopWindow = std::chrono::seconds(5);
constexpr std::size_t kDialogsBeforeTheOffer = 2;
constexpr const char* kStopOffer = "不再显示此页面的对话框";
// Four lines of the message; more is cut with "…".
constexpr int kMessageHeight = 58;

platform::PageDialogAnswer AnsweredWithoutAsking(const platform::PageDialog& dialog) {
  // A page whose dialogs were stopped may still be left.
  return {.confirmed = dialog.kind == platform::PageDialog::Kind::kLeavePage, .text = {}};
}

}  // namespace

platform::PageDialogAnswer PageDialogs::Show(const platform::PageDialog& dialog) {
  if (stopped_ || showing_ != nullptr) return AnsweredWithoutAsking(dialog);
  const auto now = std::chrono::steady_clock::now();
  while (!recent_.empty() && now - recent_.front() > kLoopWindow) recent_.pop_front();
  const bool offerToStop = recent_.size() >= kDialogsBeforeTheOffer;
  recent_.push_back(now);

  using Kind = platform::PageDialog::Kind;
  SkinMessageBox box(&owner_);
  box.SetTexts(platform::LoadResourceString(string_id::kGameName),
               dialog.kind == Kind::kLeavePage ? "是否离开此页面？您所做的更改可能不会保存。" : dialog.message);
  SkinMessageBox::Form form{.okOnly = dialog.kind == Kind::kAlert, .enterConfirms = true, .messageHeight = kMessageHeight};
  if (dialog.kind == Kind::kPrompt) form.textField = dialog.defaultText;
  if (offerToStop) form.offer = kStopOffer;
  box.SetForm(std::move(form));

  showing_ = &box;
  const bool confirmed = box.Ask();
  showing_ = nullptr;
  if (box.offerTaken()) stopped_ = true;
  // An alert has one answer, however the box was closed.
  return {.confirmed = confirmed || dialog.kind == Kind::kAlert, .text = confirmed ? box.text() : std::string()};
}

void PageDialogs::NewDocument() {
  stopped_ = false;
  recent_.clear();
}

bool PageDialogs::EndShowing() {
  if (showing_ == nullptr) return false;
  showing_->EndModal(SkinMessageBox::kDeclined);
  return true;
}

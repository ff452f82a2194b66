#pragma once
// The program's yes/no question: a small modal box without a title bar, drawn from the skin, with a
// title line, a message line and the buttons "确定", "取消" and a close cross (in the pictures). It
// can be dragged by any point that is not a button. "确定" confirms; "取消", the cross, Escape and
// the window manager's close decline; Enter does nothing.
// A box may take a form: "确定" alone, a text field, an offer to tick below the message, Enter
// confirming, and room for a longer message; it then grows downwards as its contents need (the
// picture's plain body is repeated).
//
//   SkinMessageBox box(this);
//   box.SetTexts("关闭提示", "是否退出《Veltrisk》登录器？");
//   if (box.Ask()) ...
//
//   box.SetForm({.textField = "勇者", .enterConfirms = true, .messageHeight = 60});
//   if (box.Ask()) use(box.text());

#include <optional>
#include <string>

#include "platform/window/dialog.h"
#include "platform/window/surface_ptr.h"
#include "skin/skin_button.h"

class SkinMessageBox : public platform::Dialog {
 public:
  // The box's results as RunModal gives them (-1: no display).
  static constexpr int kConfirmed = 1;
  static constexpr int kDeclined = 2;

  struct Form {
    bool okOnly = false;                   // "确定" alone, in the middle
    std::optional<std::string> textField;  // a text field, holding this at first
    std::string offer;                     // a box to tick with this text, when not empty
    bool enterConfirms = false;
    int messageHeight = 30;  // the message's lines wrap and are cut with "…" below this
  };

  explicit SkinMessageBox(platform::Dialog* parent = nullptr);

  void SetTexts(const std::string& title, const std::string& message);
  // Before the box is shown.
  void SetForm(Form form) { form_ = std::move(form); }
  // After Ask(): what the text field held, and whether the offer was ticked.
  const std::string& text() const { return text_; }
  bool offerTaken() const { return offerTaken_; }
  // Runs the box modally: true when the player confirmed.
  bool Ask() { return RunModal() == kConfirmed; }

 protected:
  void OnCreate() override;
  void OnPaint(cairo_t* cr) override;
  bool OnKeyPress(const GdkEventKey& key) override;
  void OnCloseAsked() override { EndModal(kDeclined); }

 private:
  void PaintPicture(cairo_t* cr);
  // Makes the form's widgets below the message; the height the box needs.
  int CreateForm();

  SkinButton confirm_;
  SkinButton decline_;
  SkinButton close_;
  platform::SurfacePtr background_;
  std::string title_ = "温馨提示";
  std::string message_;
  Form form_;
  std::string text_;
  bool offerTaken_ = false;
};

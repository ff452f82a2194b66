#pragma once
// The program's yes/no question: a small modal box without a title bar, drawn from the skin, with a
// title line, a message line and the buttons "确定", "取消" and a close cross (in the pictures). It
// can be dragged by any point that is not a button. "确定" confirms; "取消", the cross, Escape and
// the window manager's close decline; Enter does nothing.
//
//   SkinMessageBox box(this);
//   box.SetTexts("关闭提示", "是否退出《Veltrisk》登录器？");
//   if (box.Ask()) ...

#include <string>

#include "platform/window/dialog.h"
#include "platform/window/surface_ptr.h"
#include "skin/skin_button.h"

class SkinMessageBox : public platform::Dialog {
 public:
  // The box's results as RunModal gives them (-1: no display).
  static constexpr int kConfirmed = 1;
  static constexpr int kDeclined = 2;

  explicit SkinMessageBox(platform::Dialog* parent = nullptr);

  void SetTexts(const std::string& title, const std::string& message);
  // Runs the box modally: true when the player confirmed.
  bool Ask() { return RunModal() == kConfirmed; }

 protected:
  void OnCreate() override;
  void OnPaint(cairo_t* cr) override;
  bool OnKeyPress(const GdkEventKey& key) override;
  void OnCloseAsked() override { EndModal(kDeclined); }

 private:
  SkinButton confirm_;
  SkinButton decline_;
  SkinButton close_;
  platform::SurfacePtr background_;
  std::string title_ = "温馨提示";
  std::string message_;
};

#pragma once
// The program's yes/no question: a small modal box without a title bar, drawn from the skin, with a
// title line, a message line and the buttons "确定", "取消" and a close cross (in the pictures). It
// can be dragged by any point that is not a button.
//
//   CCustomMessageBox box(this);
//   box.SetTexts("关闭提示", "是否退出《Veltrisk》登录器？");
//   if (box.DoModal() == 1) ...  // 1: "确定"; 2: "取消", the cross or Esc; -1: no display

#include <string>

#include "platform/window/dialog.h"
#include "platform/window/surface_ptr.h"
#include "skin/touch_button.h"

class CCustomMessageBox : public platform::Dialog {
 public:
  explicit CCustomMessageBox(platform::Dialog* parent = nullptr);

  void SetTexts(const std::string& title, const std::string& message);

 protected:
  bool OnInitDialog() override;
  void OnPaint(cairo_t* cr) override;
  void OnCommand(int id) override;

 private:
  CTouchButton m_btnOK;
  CTouchButton m_btnCancel;
  CTouchButton m_btnClose;
  platform::SurfacePtr m_pBackImage;
  std::string m_strTitle = "温馨提示";
  std::string m_strMessage;
};

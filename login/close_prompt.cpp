/*
 * A declined question changes nothing; a yes ends the web session first, then the process.
 */
#include "login/close_prompt.h"

#include "platform/process.h"
#include "platform/web_session.h"
#include "skin/skin_message_box.h"

void ShowClosePrompt(platform::Dialog* owner) {
  SkinMessageBox box(owner);
  box.SetTexts("关闭提示", "是否退出《Veltrisk》登录器？");
  if (!box.Ask()) return;
  platform::EndWebSession();
  platform::ExitProcessNow();
}

#pragma once
// The question whether to quit the launcher, as the login screen and the main window ask it in a
// skinned message box (skin/skin_message_box.h).

inline constexpr const char* kClosePromptTitle = "关闭提示";
inline constexpr const char* kClosePromptQuestion = "是否退出《Veltrisk》登录器？";

#pragma once
// The login screen: a borderless window showing the panel picture with its own transparency, with
// the login popup laid over it. Run modally; the run ends when the player has logged in, and
// m_strGameUrl then holds the game address exactly as the browser reported it. The close prompt
// and an update hand-over end the process instead.
//
//   CPortexLogin login;
//   login.RunModal();
//   StartGame(login.m_strGameUrl);

#include <memory>
#include <string>

#include "platform/window/dialog.h"
#include "platform/window/surface_ptr.h"

class CLoginPopupDlg;

class CPortexLogin : public platform::Dialog {
 public:
  CPortexLogin();
  ~CPortexLogin() override;

  std::string m_strGameUrl;  // filled when the login ends

 protected:
  void OnCreate() override;
  void OnCloseAsked() override;

 private:
  static gboolean Moved(GtkWidget* window, GdkEventConfigure* event, CPortexLogin* self);
  static gboolean StateChanged(GtkWidget* window, GdkEventWindowState* event, CPortexLogin* self);
  static gboolean Focused(GtkWidget* window, GdkEventFocus* event, CPortexLogin* self);
  static void Hidden(GtkWidget* window, CPortexLogin* self);

  platform::SurfacePtr m_pBackImage;
  std::unique_ptr<CLoginPopupDlg> m_pPopup;
};

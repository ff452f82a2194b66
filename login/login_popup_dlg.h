#pragma once
// The interactive layer of the login screen: a borderless window laid exactly over the login
// panel, cut away everywhere (colour key) except for the login page's browser and two skinned
// buttons, minimise and close. A navigation to the game address ends the panel's modal run with
// that address.

#include <gtk/gtk.h>
#include <memory>

#include "login/web_form_login.h"
#include "platform/window/dialog.h"
#include "platform/window/surface_ptr.h"
#include "skin/skin_button.h"

class CPortexLogin;

class CLoginPopupDlg : public platform::Dialog {
 public:
  // `parent` owns the popup; when it is the login panel, the popup minimises and ends it.
  explicit CLoginPopupDlg(platform::Dialog* parent);
  ~CLoginPopupDlg() override;

  // Lays the popup over the panel's top-left corner, on top of it, and shows it.
  void FollowPanel();

 protected:
  void OnCreate() override;
  void OnPaint(cairo_t* cr) override;
  bool OnKeyPress(const GdkEventKey& key) override;
  void OnCloseAsked() override;

 private:
  void OnLoginNavigating(const std::string& address);
  bool ForwardToBrowser(const GdkEventKey& key);
  static gboolean Configured(GtkWidget* widget, GdkEventConfigure* event, CLoginPopupDlg* self);

  CPortexLogin* m_pPanel;
  GdkPoint m_ptFollowed{G_MININT, G_MININT};  // where the panel was when the popup last followed it
  SkinButton m_btnMinimize;
  SkinButton m_btnClose;
  platform::SurfacePtr m_brBackground;  // tiled over the whole window
  std::unique_ptr<WebFormLogin> m_pBrowser;
  GtkWindowGroup* m_pWindowGroup = nullptr;
};

#pragma once
// The base of every window of the program: a GTK window (borderless unless asked otherwise) whose
// client area is a free layout of child widgets over the window's own painting. A window derives
// from it and overrides the handlers it needs:
//
//   class CMyDialog : public platform::Dialog {
//     bool OnInitDialog() override;                         // size, children, pictures
//     void OnPaint(cairo_t* cr) override;                   // own pixels; children come on top
//     void OnCommand(int id) override;                      // button clicks, WM_COMMAND
//     long OnMessage(unsigned m, long w, long l) override;  // SendMessage / PostMessage
//     void OnTimer(unsigned id) override;                   // SetTimer(id, ms)
//   };
//   CMyDialog box(owner);
//   int result = box.DoModal();  // nested main loop until EndDialog(result)
//   window.Create(); window.Show();  // modeless
//
// handle() (the X11 window id) exists from Create() on, also while the window is hidden, and is
// what SendMessage / PostMessage take, from any thread and any process. Every member function is
// for the user-interface thread.
//
// Positions and sizes are logical pixels. At window scale 2 (GDK_SCALE=2, or a desktop that sets
// it) a 1000 x 700 window is 2000 x 1400 device pixels; shapes, colour keys and layered pictures
// are cut in device pixels, and ScaleFactor() tells which pictures to load.

#include <algorithm>
#include <cstdint>
#include <gtk/gtk.h>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/window/caption_drag.h"
#include "platform/window/surface_ptr.h"
#include "platform/window/window_message.h"

namespace platform {

// Results and command ids of the two standard answers.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// Decided before the window exists.
struct WindowStyle {
  bool borderless = true;         // no frame and no title bar from the window manager
  bool perPixelAlpha = false;     // shows a picture with its own alpha (ShowLayeredPicture)
  bool dragByBackground = false;  // a left press on the window's own pixels moves the window
};

class Dialog {
 public:
  explicit Dialog(Dialog* owner = nullptr, WindowStyle style = {});
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Makes the window, hidden, and runs OnInitDialog. False when there is no display.
  bool Create();
  // Creates the window if needed, shows it in front of its owner and runs a nested main loop until
  // EndDialog; the window is destroyed before the result comes back. -1 when it cannot be made.
  int DoModal();
  // Hides the window and ends its modal loop with `result`.
  void EndDialog(int result);
  void DestroyWindow();

  WindowHandle handle() const { return handle_; }
  GtkWindow* gtkWindow() const { return GTK_WINDOW(toplevel_); }
  Dialog* owner() const { return owner_; }

  void Show();
  void Hide();
  bool IsVisible() const;
  void SetTitle(const std::string& title);
  // Device pixels per logical pixel of this window (1 before Create).
  int ScaleFactor() const;
  // Position of the window on the screen and size of its client area (the same as the window's
  // outer size for a borderless window).
  void MoveWindow(int x, int y, int width, int height);
  void SetPosition(int x, int y);
  void SetSize(int width, int height);
  GdkRectangle GetWindowRect() const;
  int ClientWidth() const;
  int ClientHeight() const;
  // Over the owner when it is shown, else in the middle of the primary monitor's work area.
  void CenterWindow();
  void Invalidate();
  void InvalidateRect(const GdkRectangle& area);

  // Puts a child widget (skinned button, browser view, socket) at client coordinates, or moves it
  // there; its visibility stays the caller's.
  void PlaceChild(GtkWidget* child, int x, int y, int width, int height);

  // Runs the handler for one message: WM_COMMAND goes to OnCommand, WM_CLOSE to OnClose, the
  // rest to OnMessage. SendMessage / PostMessage end up here.
  long HandleMessage(unsigned message, long wParam, long lParam);

  // Messages from other processes reach this window only when it names them here: any program
  // on the display can send a window a message, so a window takes just the few that another
  // process of this program sends it. None by default.
  void AcceptFromOtherProcesses(std::initializer_list<unsigned> messages) { foreignMessages_ = messages; }
  bool AcceptsFromOtherProcesses(unsigned message) const {
    return std::find(foreignMessages_.begin(), foreignMessages_.end(), message) != foreignMessages_.end();
  }

  // OnTimer(id) every `periodMs` until KillTimer(id); setting a running id restarts it.
  void SetTimer(unsigned id, unsigned periodMs);
  void KillTimer(unsigned id);

  // Lets the user move the window with the pointer, from the press that starts it.
  void BeginMoveDrag(const GdkEventButton& press);
  // The same for a caption the window draws itself: from a left press, the window follows the
  // pointer once it has gone past the drag threshold, so a double-click on the caption never
  // moves it. The drag ends with the button's release or EndCaptionDrag.
  void BeginCaptionDrag(const GdkEventButton& press);
  void EndCaptionDrag() { captionDrag_.Cancel(); }

  // Where a restore from maximised puts the window back: its place and size before it was zoomed.
  void SetNormalPlacement(const GdkRectangle& placement) { normalPlacement_ = placement; }
  const GdkRectangle& NormalPlacement() const { return normalPlacement_; }

  // Colour key: the pixels of exactly this colour, as the window shows them with its children,
  // are cut out of the window: invisible, and clicks there fall through to what lies below. The
  // cut is taken again at every size change; call RefreshShape when what shows changed otherwise.
  void SetColorKey(std::uint32_t rgb);
  void RefreshShape();
  // Per-pixel alpha (WindowStyle::perPixelAlpha), after Create: the window takes the picture's
  // logical size (PictureWidth x PictureHeight) and shows exactly it, with its alpha when a compositor runs, else cut to where the
  // picture is at least half opaque. Clicks fall through where it is less than half opaque.
  void ShowLayeredPicture(cairo_surface_t* picture);
  // Opacity of the whole window (0 to 1), shown when a compositor runs.
  void SetOpacity(double opacity);

  // The window's own pixels at client coordinates, without its children: the layered picture or
  // OnPaint. Skinned buttons take the snapshot of what lies under them from it.
  void PaintBackground(cairo_t* cr);

 protected:
  // The GTK window to use: a plain top-level window unless a window needs another kind (a GtkPlug).
  virtual GtkWidget* CreateToplevel();
  virtual bool OnInitDialog() { return true; }
  virtual void OnPaint(cairo_t*) {}
  // kIdOk runs OnOK and kIdCancel OnCancel; other ids do nothing unless a window handles them.
  virtual void OnCommand(int id);
  virtual long OnMessage(unsigned, long, long) { return 0; }
  virtual void OnTimer(unsigned) {}
  // The client area has a new size and GTK's layout pass is over: children may be placed now
  // (placing them during the pass would start another, and the two would keep each other busy).
  // Called once per real change, never for an allocation of the same size.
  virtual void OnLayoutSettled(int, int) {}
  // Sees every key press before the focused child does; true when handled. Escape runs OnCancel.
  virtual bool OnKeyPress(const GdkEventKey& key);
  // A press on the window's own pixels (not on a child); moves the window when the style asks.
  virtual void OnBackgroundPress(const GdkEventButton& press);
  virtual void OnOK() { EndDialog(kIdOk); }
  virtual void OnCancel() { EndDialog(kIdCancel); }
  // WM_CLOSE and the window manager's close button.
  virtual void OnClose() { OnCancel(); }

 private:
  static gboolean DrawContent(GtkWidget* content, cairo_t* cr, Dialog* self);
  static gboolean PressContent(GtkWidget* content, GdkEventButton* press, Dialog* self);
  static gboolean DragContent(GtkWidget* content, GdkEventMotion* motion, Dialog* self);
  static gboolean PressKey(GtkWidget* window, GdkEventKey* key, Dialog* self);
  static gboolean CloseRequested(GtkWidget* window, GdkEvent* event, Dialog* self);
  static void ContentAllocated(GtkWidget* content, GdkRectangle* allocation, Dialog* self);
  void ApplyShape();

  Dialog* owner_;
  WindowStyle style_;
  GtkWidget* toplevel_ = nullptr;
  GtkWidget* content_ = nullptr;  // a GtkLayout: children at fixed places, no size of their own
  WindowHandle handle_ = 0;
  bool rgbaVisual_ = false;
  GMainLoop* modalLoop_ = nullptr;
  bool ended_ = false;
  int result_ = -1;
  std::map<unsigned, guint> timers_;
  bool colorKeyed_ = false;
  std::uint32_t colorKey_ = 0;
  SurfacePtr layeredPicture_;
  guint shapeUpdate_ = 0;
  GdkRectangle allocated_{0, 0, -1, -1};  // the client area GTK last laid out
  guint layoutSettled_ = 0;               // idle source that answers a new size after the pass
  std::vector<unsigned> foreignMessages_;
  CaptionDrag captionDrag_;
  GdkRectangle normalPlacement_{0, 0, 0, 0};
};

}  // namespace platform

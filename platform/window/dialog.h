#pragma once
// The base of every window of the program: a GTK window (borderless unless asked otherwise) whose
// client area is a free layout of child widgets over the window's own painting. A window derives
// from it and overrides the events it cares about, each a typed call:
//
//   class QuestionBox : public platform::Dialog {
//     void OnCreate() override;                          // size, children, pictures
//     void OnPaint(cairo_t* cr) override;                // own pixels; children come on top
//     bool OnKeyPress(const GdkEventKey& key) override;  // before the focused child
//     void OnCloseAsked() override;                      // the window manager's close button
//     void OnLayoutSettled(int width, int height) override;
//   };
//   QuestionBox box(owner);
//   int result = box.RunModal();     // nested main loop until EndModal(result)
//   window.Create(); window.Show();  // modeless
//
// A window owned by a plug (WindowStyle::plug) stays over, and is centred on, the window of the
// other process that shows the plug.
//
// Children say what happened to them through their own callbacks (a skinned button's click), and
// timers are objects of their own (platform::Timer). Nothing ends a window by itself: not Enter, not
// Escape, not the close button, unless the window says so in its handlers.
//
// handle() (the X11 window id) exists from Create() on, also while the window is hidden. Other
// processes of the program reach the window by it with numbered messages (window_message.h),
// which the window takes only when it accepts them, each decoded into a call. Every member function
// is for the user-interface thread.
//
// Positions and sizes are logical pixels. At window scale 2 (GDK_SCALE=2, or a desktop that sets
// it) a 1000 x 700 window is 2000 x 1400 device pixels; shapes, colour keys and layered pictures
// are cut in device pixels, and ScaleFactor() tells which pictures to load.

#include <cstdint>
#include <functional>
#include <gtk/gtk.h>
#include <map>
#include <string>

#include "platform/window/caption_drag.h"
#include "platform/window/surface_ptr.h"
#include "platform/window/window_message.h"

namespace platform {

// Decided before the window exists.
struct WindowStyle {
  bool borderless = true;         // no frame and no title bar from the window manager
  bool perPixelAlpha = false;     // shows a picture with its own alpha (ShowLayeredPicture)
  bool dragByBackground = false;  // a left press on the window's own pixels moves the window
  bool plug = false;              // shown only inside a window of another process (embedding.h)
};

class Dialog {
 public:
  explicit Dialog(Dialog* owner = nullptr, WindowStyle style = {});
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Makes the window, hidden, and runs OnCreate. False when there is no display.
  bool Create();
  // Creates the window if needed, shows it in front of its owner and runs a nested main loop until
  // EndModal; the window is destroyed before the result comes back. -1 when it cannot be made.
  int RunModal();
  // Hides the window and ends its modal run with `result`.
  void EndModal(int result);
  void Destroy();

  WindowHandle handle() const { return handle_; }
  GtkWindow* gtkWindow() const { return GTK_WINDOW(toplevel_); }

  void Show();
  void Hide();
  bool IsVisible() const;
  void SetTitle(const std::string& title);
  // Device pixels per logical pixel of this window (1 before Create).
  int ScaleFactor() const;
  // Position of the window on the screen and size of its client area (the same as the window's
  // outer size for a borderless window).
  void SetPlacement(const GdkRectangle& placement);
  void SetPosition(int x, int y);
  void SetSize(int width, int height);
  GdkRectangle Placement() const;
  int Width() const;
  int Height() const;
  // Over the owner when it is shown, else in the middle of the primary monitor's work area.
  void Center();
  void Repaint();
  void RepaintArea(const GdkRectangle& area);

  // Puts a child widget (skinned button, browser view, socket) at client coordinates, or moves it
  // there; its visibility stays the caller's.
  void PlaceChild(GtkWidget* child, const GdkRectangle& place);

  // The window is asked to close (the window manager's close button, a close from another process
  // of the program): runs OnCloseAsked.
  void AskToClose() { OnCloseAsked(); }

  // Messages from other processes reach this window only when it accepts them here, each with the
  // call it is decoded into; the handler's result is the answer to a sent message. Any program on
  // the display can send a window a message, so a window takes just the few that another process
  // of this program sends it. None by default.
  using MessageHandler = std::function<long(long wParam, long lParam)>;
  void AcceptFromOtherProcesses(unsigned message, MessageHandler handler) {
    foreignMessages_[message] = std::move(handler);
  }
  // The message channel's way in: the accepted message's answer, 0 for one the window does not take.
  long ReceiveFromOtherProcess(unsigned message, long wParam, long lParam);

  // Lets the user move the window by a caption it draws itself: from a left press, the window
  // follows the pointer once it has gone past the drag threshold, so a double-click on the caption
  // never moves it. The drag ends with the button's release or EndCaptionDrag.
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
  // The window exists, hidden: size, children, pictures.
  virtual void OnCreate() {}
  virtual void OnPaint(cairo_t*) {}
  // The client area has a new size and GTK's layout pass is over: children may be placed now
  // (placing them during the pass would start another, and the two would keep each other busy).
  // Called once per real change, never for an allocation of the same size.
  virtual void OnLayoutSettled(int, int) {}
  // Sees every key press before the focused child does; true when handled.
  virtual bool OnKeyPress(const GdkEventKey&) { return false; }
  // A press on the window's own pixels (not on a child); moves the window when the style asks.
  virtual void OnBackgroundPress(const GdkEventButton& press);
  // See AskToClose. The window stays unless the handler ends or destroys it.
  virtual void OnCloseAsked() {}

 private:
  static gboolean DrawContent(GtkWidget* content, cairo_t* cr, Dialog* self);
  static gboolean PressContent(GtkWidget* content, GdkEventButton* press, Dialog* self);
  static gboolean DragContent(GtkWidget* content, GdkEventMotion* motion, Dialog* self);
  static gboolean PressKey(GtkWidget* window, GdkEventKey* key, Dialog* self);
  static gboolean CloseRequested(GtkWidget* window, GdkEvent* event, Dialog* self);
  static void ContentAllocated(GtkWidget* content, GdkRectangle* allocation, Dialog* self);
  // Lets the user move the window with the pointer, from the press that starts it.
  void BeginMoveDrag(const GdkEventButton& press);
  void ApplyShape();
  // When the owner is a plug: the top-level window of the other process that shows it (0: none).
  unsigned long EmbedderOfOwner() const;

  Dialog* owner_;
  WindowStyle style_;
  GtkWidget* toplevel_ = nullptr;
  GtkWidget* content_ = nullptr;  // a GtkLayout: children at fixed places, no size of their own
  WindowHandle handle_ = 0;
  bool rgbaVisual_ = false;
  GMainLoop* modalLoop_ = nullptr;
  bool ended_ = false;
  int result_ = -1;
  bool colorKeyed_ = false;
  std::uint32_t colorKey_ = 0;
  SurfacePtr layeredPicture_;
  guint shapeUpdate_ = 0;
  GdkRectangle allocated_{0, 0, -1, -1};  // the client area GTK last laid out
  guint layoutSettled_ = 0;               // idle source that answers a new size after the pass
  std::map<unsigned, MessageHandler> foreignMessages_;
  CaptionDrag captionDrag_;
  GdkRectangle normalPlacement_{0, 0, 0, 0};
};

}  // namespace platform

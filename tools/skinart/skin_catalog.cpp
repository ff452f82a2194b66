/*
 * Builds the table of pictures to draw, pairing each resource id with a file name, a pixel size
 * and a callback that paints it on a cairo context. Small helpers expand one button into an entry
 * per state, and the main function adds the other pictures and sorts the whole by id. Nothing is
 * painted while the table is built: the callbacks run later, so what they need is captured by
 * value or is a constant.
 */
#include "skin_catalog.h"

#include <algorithm>
#include <tuple>

#include "app_icon_art.h"
#include "login_panel_art.h"
#include "message_box_art.h"
#include "overlay_art.h"
#include "title_button_art.h"
#include "title_strip_art.h"

namespace {

// Filled by position as {normal, hover, pressed}. The ids of one button need not be consecutive,
// so swapping two of them compiles and puts the wrong picture under an id.
struct StateIds {
  int normal, hover, pressed;
};

void addWindowButton(std::vector<SkinResource>& list, const char* what, WindowGlyph glyph, StateIds ids) {
  constexpr int kWidth = 28;
  constexpr int kHeight = 26;
  // One pass per state keeps id, state and name suffix together; "close" with {207, 208, 227}
  // yields 207 title-close-normal, 208 title-close-hover and 227 title-close-pressed.
  for (auto [id, state, suffix] : {std::tuple{ids.normal, ButtonState::Normal, "normal"},
                                   std::tuple{ids.hover, ButtonState::Hover, "hover"},
                                   std::tuple{ids.pressed, ButtonState::Pressed, "pressed"}}) {
    // The callback outlives this call, so glyph and state are copied into it. The constexpr sizes
    // are used as plain constants and need no capture.
    list.push_back({"png", id, std::string("title-") + what + "-" + suffix, kWidth, kHeight, true,
                    [glyph, state](cairo_t* cr) { paintWindowButton(cr, kWidth, kHeight, glyph, state); }});
  }
}

void addToolButton(std::vector<SkinResource>& list, const char* what, const char* label, int width,
                   ToolIcon icon, StateIds ids) {
  constexpr int kHeight = 24;
  for (auto [id, state, suffix] : {std::tuple{ids.normal, ButtonState::Normal, "normal"},
                                   std::tuple{ids.hover, ButtonState::Hover, "hover"},
                                   std::tuple{ids.pressed, ButtonState::Pressed, "pressed"}}) {
    // [=] copies the label pointer, not its characters, so the text must live as long as the
    // catalogue entry. The string literals passed by skinCatalog do.
    list.push_back({"png", id, std::string("tool-") + what + "-" + suffix, width, kHeight, true,
                    [=](cairo_t* cr) { paintToolButton(cr, width, kHeight, label, icon, state); }});
  }
}

void addPopupButtons(std::vector<SkinResource>& list) {
  const PixelRect minimise = login_layout::kMinimiseButton;
  const PixelRect close = login_layout::kCloseButton;
  for (auto [id, state, suffix] : {std::tuple{320, ButtonState::Normal, "normal"},
                                   std::tuple{321, ButtonState::Hover, "hover"},
                                   std::tuple{322, ButtonState::Pressed, "pressed"}}) {
    // The painter is given no size, so the width and height from login_layout only tell the
    // catalogue's user how large a picture to make.
    list.push_back({"png", id, std::string("login-minimise-") + suffix, minimise.width, minimise.height, true,
                    [state](cairo_t* cr) { paintPopupMinimiseButton(cr, state); }});
  }
  for (auto [id, state, suffix] : {std::tuple{323, ButtonState::Normal, "normal"},
                                   std::tuple{324, ButtonState::Hover, "hover"},
                                   std::tuple{325, ButtonState::Pressed, "pressed"}}) {
    list.push_back({"png", id, std::string("login-close-") + suffix, close.width, close.height, true,
                    [state](cairo_t* cr) { paintPopupCloseButton(cr, state); }});
  }
}

// Dialog buttons get two entries, normal and hover, with no pressed picture. The two ids are plain
// ints next to each other, so their order at the call decides which state each one shows.
void addDialogButton(std::vector<SkinResource>& list, const char* what, const char* label, DialogButtonKind kind,
                     int normalId, int hoverId) {
  constexpr int kWidth = 82;
  constexpr int kHeight = 34;
  list.push_back({"png", normalId, std::string("msgbox-") + what + "-normal", kWidth, kHeight, true,
                  [=](cairo_t* cr) { paintDialogButton(cr, kWidth, kHeight, label, kind, ButtonState::Normal); }});
  list.push_back({"png", hoverId, std::string("msgbox-") + what + "-hover", kWidth, kHeight, true,
                  [=](cairo_t* cr) { paintDialogButton(cr, kWidth, kHeight, label, kind, ButtonState::Hover); }});
}

}  // namespace

// Builds a new list on each call, in order of theme; the final sort sets the order callers see, so
// a new entry can go beside its relatives.
std::vector<SkinResource> skinCatalog() {
  std::vector<SkinResource> list;

  // Main window title strip.
  list.push_back({"png", 172, "title-middle", 2, kTitleStripHeight, true,
                  [](cairo_t* cr) { paintTitleMiddle(cr, 2); }});
  // The first 203 is the resource id and the second the width, equal by coincidence. The width is
  // repeated in the callback and must change along with the entry, or the art is laid out for
  // another size than the picture has.
  list.push_back({"png", 203, "title-left", 203, kTitleStripHeight, true,
                  [](cairo_t* cr) { paintTitleLeft(cr, 203); }});
  list.push_back({"png", 206, "title-right", 92, kTitleStripHeight, true,
                  [](cairo_t* cr) { paintTitleRight(cr, 92); }});

  addWindowButton(list, "close", WindowGlyph::Close, {207, 208, 227});
  addWindowButton(list, "maximise", WindowGlyph::Maximise, {220, 213, 228});
  addWindowButton(list, "restore", WindowGlyph::Restore, {221, 217, 229});
  addWindowButton(list, "minimise", WindowGlyph::Minimise, {209, 210, 230});
  // The width is fixed here and the painter does not shrink its content, so a longer label needs a
  // larger number: icon and gap alone take 16 pixels.
  addToolButton(list, "select-server", "选服", 59, ToolIcon::Servers, {211, 212, 231});
  addToolButton(list, "boss-key", "老板键(F10)", 97, ToolIcon::BossKey, {223, 215, 233});
  addToolButton(list, "fullscreen", "全屏(F11)", 86, ToolIcon::FullScreen, {224, 214, 234});
  addToolButton(list, "refresh", "刷新(F5)", 78, ToolIcon::Refresh, {226, 219, 236});
  addToolButton(list, "clean-cache", "清除缓存", 78, ToolIcon::CleanCache, {252, 253, 261});

  // Program icons.
  list.push_back({"icon", 180, "app-icon", 256, 256, true, [](cairo_t* cr) { paintAppIcon(cr, 256); }});
  // Same painter as the program icon, asked for 64 pixels instead of 256, so a change to that
  // drawing shows in both.
  list.push_back({"icon", 273, "tray-icon", 64, 64, true, [](cairo_t* cr) { paintAppIcon(cr, 64); }});

  // Busy overlay.
  list.push_back({"png", 275, "overlay-veil", 1, 1, true, [](cairo_t* cr) { paintOverlayVeil(cr); }});
  // Frames count from 0 for the id and the painter but from 1 in the name: frame 0 is id 276,
  // spinner-frame1, and frame 3 is id 279, spinner-frame4. An extra frame would take id 280.
  for (int frame = 0; frame < 4; ++frame) {
    list.push_back({"png", 276 + frame, "spinner-frame" + std::to_string(frame + 1), 23, 23, true,
                    [frame](cairo_t* cr) { paintSpinnerFrame(cr, 23, 23, frame); }});
  }

  // Skinned message box.
  list.push_back({"png", 304, "msgbox-background", 256, 112, true,
                  [](cairo_t* cr) { paintMessageBoxBackground(cr, 256, 112); }});
  // The normal id comes first and is the higher one here: 312 is cancel at rest, 311 cancel under
  // the pointer.
  addDialogButton(list, "cancel", "取消", DialogButtonKind::Cancel, 312, 311);
  addDialogButton(list, "ok", "确定", DialogButtonKind::Confirm, 314, 313);
  list.push_back({"png", 316, "msgbox-close", 28, 26, true, [](cairo_t* cr) { paintMessageBoxClose(cr, 28, 26); }});

  // Login screen.
  list.push_back({"bitmap", 318, "popup-keycolour", 986, 526, false,
                  [](cairo_t* cr) { paintPopupKeyColour(cr, 986, 526); }});
  list.push_back({"png", 319, "login-panel", login_layout::kPanelWidth, login_layout::kPanelHeight, true,
                  [](cairo_t* cr) { paintLoginPanel(cr); }});
  addPopupButtons(list);

  // std::sort keeps no order between equal ids; the ids above are all different, so the result is
  // fully determined, from 172 to 325.
  std::sort(list.begin(), list.end(), [](const SkinResource& a, const SkinResource& b) { return a.id < b.id; });
  return list;
}

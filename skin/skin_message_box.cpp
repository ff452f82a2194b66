/*
 * Builds, sizes and paints a modal question box whose height follows its form. OnCreate first
 * sizes the window from what CreateForm returns, then places the buttons against that final size
 * and loads the background. OnPaint draws the picture, the title and the message from the members
 * filled beforehand. The buttons, Escape and Enter all finish through EndModal, whose code Ask
 * compares with kConfirmed. Texts and form have to be set before the box is shown, because
 * OnCreate lays everything out from them.
 */
#include "skin/skin_message_box.h"

#include <algorithm>

#include "skin/offscreen_surface.h"
#include "skin/png_image.h"
#include "skin/skin_text.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 109;

constexpr std::uint32_t kBackgroundPng = 304;
constexpr std::uint32_t kOkNormalPng = 314;
constexpr std::uint32_t kOkHoverPng = 313;
constexpr std::uint32_t kCancelNormalPng = 312;
constexpr std::uint32_t kCancelHoverPng = 311;
constexpr std::uint32_t kClosePng = 316;

constexpr cairo_rectangle_int_t kTitleBox{85, 7, 100, 25};
constexpr int kMessageTop = 33;
constexpr int kMessageLeft = 28;
constexpr int kMessageWidth = 220;
// Below the message and the form: the buttons' row and the frame's bottom.
constexpr int kButtonsHeight = 46;
// The picture's bottom rows (the frame's lower edge), and the plain body above them that is
// repeated where the box is taller than the picture.
constexpr int kBottomRows = 14;
// With a picture 109 rows high, the repeated band is its rows 69 to 94 and the lower edge its rows
// 95 to 108.
constexpr int kBodyRows = 26;
constexpr SkinFont kTitleFont{"微软雅黑", 15, true};
constexpr SkinFont kMessageFont{"arial", 11, false};
// Opaque, as the top byte is alpha. CreateForm's style sheet spells the same colour as #DAC29D, so
// change both together.
constexpr std::uint32_t kTextColour = 0xFFDAC29D;

}  // namespace

SkinMessageBox::SkinMessageBox(platform::Dialog* parent)
    : Dialog(parent, platform::WindowStyle{.dragByBackground = true}) {}

void SkinMessageBox::SetTexts(const std::string& title, const std::string& message) {
  title_ = title;
  message_ = message;
}

void SkinMessageBox::OnCreate() {
  // The form's widgets come before the size, since a text field's height is known only from the
  // widget itself. The maximum keeps a small messageHeight from making the box lower than kHeight.
  SetSize(kWidth, std::max(kHeight, CreateForm()));
  // The title names the box's taskbar entry too.
  SetTitle(title_);
  const int width = Width();
  const int height = Height();

  close_.Create(*this, [this] { EndModal(kDeclined); });
  close_.SetPlacement({width - 25, 10, 28, 26});
  close_.SetPictures(kClosePng, kClosePng, kClosePng);
  confirm_.Create(*this, [this] { EndModal(kConfirmed); });
  // Alone, the button is centred: (256 - 82) / 2 = 87. Otherwise it covers 45 to 127, which leaves
  // 10 pixels before the second button at 137.
  confirm_.SetPlacement({form_.okOnly ? (width - 82) / 2 : 45, height - 45, 82, 34});
  confirm_.SetPictures(kOkNormalPng, kOkHoverPng, kOkHoverPng);
  if (!form_.okOnly) {
    decline_.Create(*this, [this] { EndModal(kDeclined); });
    decline_.SetPlacement({137, height - 45, 82, 34});
    decline_.SetPictures(kCancelNormalPng, kCancelHoverPng, kCancelHoverPng);
  }

  background_ = LoadPngImage(kBackgroundPng, ScaleFactor());
  Center();
}

int SkinMessageBox::CreateForm() {
  int y = kMessageTop + form_.messageHeight + 4;
  if (form_.textField) {
    // "changed" is connected after the entry is filled, so the starting text raises no signal;
    // without this copy text() would miss it when the player types nothing.
    text_ = *form_.textField;
    GtkWidget* field = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(field), text_.c_str());
    // The unary plus turns the lambda into a plain function pointer, which G_CALLBACK can cast;
    // the box arrives as the user data.
    g_signal_connect(field, "changed", G_CALLBACK(+[](GtkEditable* editable, SkinMessageBox* self) {
                       self->text_ = gtk_entry_get_text(GTK_ENTRY(editable));
                     }),
                     this);
    // At the theme's own height for a text field, asked once it is in the window and shown.
    gtk_widget_set_size_request(field, kMessageWidth - 20, -1);
    PlaceChild(field, {kMessageLeft, y, kMessageWidth - 20, 0});
    gtk_widget_show(field);
    gtk_widget_grab_focus(field);
    int fieldHeight = 0;
    gtk_widget_get_preferred_height(field, &fieldHeight, nullptr);
    y += fieldHeight + 4;
  }
  if (!form_.offer.empty()) {
    GtkWidget* offer = gtk_check_button_new_with_label(form_.offer.c_str());
    // The label in the skin's text colour, over the box's dark body.
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "label { color: #DAC29D; font-size: 11px; }", -1, nullptr);
    // A provider added to a style context styles that one widget and not its children, so it goes
    // to the label inside the check button.
    gtk_style_context_add_provider(gtk_widget_get_style_context(gtk_bin_get_child(GTK_BIN(offer))),
                                   GTK_STYLE_PROVIDER(css), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The style context keeps its own reference to the provider.
    g_object_unref(css);
    g_signal_connect(offer, "toggled", G_CALLBACK(+[](GtkToggleButton* button, SkinMessageBox* self) {
                       self->offerTaken_ = gtk_toggle_button_get_active(button) == TRUE;
                     }),
                     this);
    PlaceChild(offer, {kMessageLeft, y, kMessageWidth - 20, 22});
    gtk_widget_show(offer);
    y += 24;
  }
  // Takes back the gap after the last item, as the buttons' row follows directly. The default form
  // gives 33 + 30 + 4 - 4 + 46 = 109, exactly kHeight; a messageHeight of 60 gives 139, and an
  // offer adds 24.
  return y - 4 + kButtonsHeight;
}

// Draws the top part once, repeats the body band to fill the extra height, and ends with the lower
// edge. For a box of 139 and a picture of 109 rows: rows 0 to 94 are the picture's own, the band
// follows at 95 with 26 rows and at 121 with the remaining 4, and the edge starts at 125.
void SkinMessageBox::PaintPicture(cairo_t* cr) {
  const int height = Height();
  // The picture's rows below the box's own height are never shown.
  const int pictureHeight = std::min(kHeight, platform::PictureHeight(background_.get()));
  // Shifting the picture by top - pictureTop brings its row pictureTop to window row top; the clip
  // hides all rows outside the wanted strip.
  const auto drawRows = [&](int top, int rows, int pictureTop) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, top, kWidth, rows);
    cairo_clip(cr);
    platform::SetSourcePicture(cr, background_.get(), 0, top - pictureTop);
    cairo_paint(cr);
    cairo_restore(cr);
  };
  if (height <= pictureHeight) {
    // At its own size: the rows below the window are cut.
    drawRows(0, height, 0);
    return;
  }
  const int bottom = height - kBottomRows;
  const int bodyTop = pictureHeight - kBottomRows - kBodyRows;
  drawRows(0, pictureHeight - kBottomRows, 0);
  for (int y = pictureHeight - kBottomRows; y < bottom; y += kBodyRows) {
    drawRows(y, std::min(kBodyRows, bottom - y), bodyTop);
  }
  drawRows(bottom, kBottomRows, pictureHeight - kBottomRows);
}

void SkinMessageBox::OnPaint(cairo_t* cr) {
  OffscreenSurface offscreen(cr, {0, 0, Width(), Height()});
  if (background_) PaintPicture(offscreen.cr());
  DrawSkinText(offscreen.cr(), title_, kTitleFont, kTitleBox, kTextColour);
  DrawSkinText(offscreen.cr(), message_, kMessageFont,
               {kMessageLeft, kMessageTop, kMessageWidth, form_.messageHeight}, kTextColour);
}

bool SkinMessageBox::OnKeyPress(const GdkEventKey& key) {
  if (key.keyval == GDK_KEY_Escape) {
    EndModal(kDeclined);
    return true;
  }
  // The main and the keypad Enter have different key values, so both are tested. Without
  // enterConfirms the key is reported as not handled.
  if (form_.enterConfirms && (key.keyval == GDK_KEY_Return || key.keyval == GDK_KEY_KP_Enter)) {
    EndModal(kConfirmed);
    return true;
  }
  return false;
}

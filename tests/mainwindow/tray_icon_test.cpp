// The tray icon in a real XEmbed system tray (trayer) under Xvfb, clicked with xdotool: what its
// clicks and its menu do to the window that owns it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mainwindow/tray_icon.h"
#include "mainwindow/tray_menu.h"
#include "tests/support/child_process.h"
#include "tests/support/gui_test_support.h"

using gui_test::PumpUntil;
using gui_test::Xdotool;

namespace {

constexpr gui_test::Rgb kOwnerColour{30, 160, 60};
constexpr gui_test::Rgb kCoverColour{200, 40, 40};
// Owner and cover both take this place, so the colour seen there tells which of them is in front.
constexpr GdkRectangle kOwnerPlace{200, 200, 400, 300};

// A window filled with one flat colour, so that a single screen pixel is enough to recognise it.
class Painted : public platform::Dialog {
 public:
  explicit Painted(gui_test::Rgb colour) : colour_(colour) {}

 protected:
  void OnPaint(cairo_t* cr) override {
    // Cairo takes channels from 0 to 1: a red of 30 becomes 30 / 255, about 0.118, and is drawn
    // back as 30, which lets the tests compare colours exactly.
    cairo_set_source_rgb(cr, colour_.r / 255.0, colour_.g / 255.0, colour_.b / 255.0);
    cairo_paint(cr);
  }

 private:
  gui_test::Rgb colour_;
};

// Stands in for the main window: the menu's items are recorded, and the first one does what the
// main window makes it do.
class TrayOwner : public Painted {
 public:
  TrayOwner() : Painted(kOwnerColour) {}
  std::vector<std::string> chosen;

  // The actions capture this object by its address, so it must outlive whatever holds them.
  TrayMenuActions MenuActions() {
    return {.showHide =
                [this] {
                  chosen.push_back("showHide");
                  ToggleWindowShown(*this);
                },
            .cleanCache = [this] { chosen.push_back("cleanCache"); },
            .exit = [this] { chosen.push_back("exit"); }};
  }
};

bool OwnerPlaceShows(const gui_test::Rgb& colour) {
  // Looks at screen point (250, 250), well inside the place and away from the window's edges.
  return gui_test::PixelOf(gui_test::GrabScreen({kOwnerPlace.x + 50, kOwnerPlace.y + 50, 1, 1}).get(), 0, 0) == colour;
}

std::unique_ptr<testing_support::ChildProcess> StartTray() {
  return std::make_unique<testing_support::ChildProcess>(
      "trayer", std::vector<std::string>{"trayer", "--edge", "top", "--align", "center", "--widthtype", "pixel",
                                         "--width", "300", "--heighttype", "pixel", "--height", "32"});
}

// The icon's window in the tray; 0 while there is none.
unsigned long TrayIconWindow() {
  const std::string found = Xdotool({"search", "--onlyvisible", "--classname", "^veltrisk-tray$"});
  // With several matches xdotool prints one id per line, and stoul reads just the first.
  return found.empty() ? 0 : std::stoul(found);
}

// The middle of the icon on the screen.
GdkPoint IconCentre() {
  const std::string shell = Xdotool({"getwindowgeometry", "--shell", std::to_string(TrayIconWindow())});
  const auto value = [&](const std::string& key) {
    // The search wants the line break before the key, so a key matches only at the start of a
    // line; the offset of 2 then skips that break and the equals sign. For "\nX=640" it lands on
    // 640, and atoi stops at the line's end. A missing key gives -1.
    const std::size_t at = shell.find("\n" + key + "=");
    return at == std::string::npos ? -1 : std::atoi(shell.c_str() + at + key.size() + 2);
  };
  return {value("X") + value("WIDTH") / 2, value("Y") + value("HEIGHT") / 2};
}

// Button numbers are those of X: 1 is left, 3 is right.
void ClickIcon(int button) {
  const GdkPoint centre = IconCentre();
  Xdotool({"mousemove", std::to_string(centre.x), std::to_string(centre.y), "click", std::to_string(button)});
}

// The tray menu while it is on the screen.
GtkMenu* OpenMenu() {
  // GTK puts an open menu into a popup toplevel of its own, so the search goes over the toplevels
  // and looks at their child. A closed menu may keep its toplevel, which is why being mapped is
  // required too.
  GtkMenu* open = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    GtkWidget* window = GTK_WIDGET(item->data);
    GtkWidget* child = GTK_IS_BIN(window) ? gtk_bin_get_child(GTK_BIN(window)) : nullptr;
    if (gtk_widget_get_mapped(window) && child != nullptr && GTK_IS_MENU(child)) open = GTK_MENU(child);
  }
  // Frees just the list; the windows in it still belong to GTK.
  g_list_free(windows);
  return open;
}

// The widget must be realized, because the origin is asked of its GDK window.
GdkRectangle OnScreen(GtkWidget* widget) {
  GdkRectangle area{};
  gtk_widget_get_allocation(widget, &area);
  int x = 0;
  int y = 0;
  gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
  // Widgets with a window of their own count from it; the others from their parent's.
  if (gtk_widget_get_has_window(widget)) return {x, y, area.width, area.height};
  // A widget without its own window, at x 10 in a parent window whose origin is 600, is at 610 on
  // the screen.
  return {x + area.x, y + area.y, area.width, area.height};
}

// The pointers are borrowed from the menu and hold only while its items exist.
std::vector<GtkWidget*> ItemsOf(GtkMenu* menu) {
  std::vector<GtkWidget*> items;
  GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
  for (GList* item = children; item != nullptr; item = item->next) items.push_back(GTK_WIDGET(item->data));
  g_list_free(children);
  return items;
}

std::string LabelOf(GtkWidget* item) { return gtk_menu_item_get_label(GTK_MENU_ITEM(item)); }

class TrayIconTest : public testing::Test {
 protected:
  void SetUp() override {
    gui_test::StartGui();
    ASSERT_TRUE(owner_.Create());
    owner_.SetPlacement(kOwnerPlace);
  }

  // Right click on the icon, then the item at `index` of the menu that opens.
  void ChooseFromMenu(std::size_t index) {
    ClickIcon(3);
    GtkMenu* menu = nullptr;
    // The condition also stores the menu it finds, so the steps below work on the same one that
    // ended the wait.
    ASSERT_TRUE(PumpUntil([&] { return (menu = OpenMenu()) != nullptr; }));
    const std::vector<GtkWidget*> items = ItemsOf(menu);
    ASSERT_GT(items.size(), index);
    // A widget that has not been laid out yet has a width of 1, and its middle would be a wrong
    // place to click.
    ASSERT_TRUE(PumpUntil([&] { return OnScreen(items[index]).width > 1; }));
    const GdkRectangle item = OnScreen(items[index]);
    Xdotool({"mousemove", std::to_string(item.x + item.width / 2), std::to_string(item.y + item.height / 2)});
    Xdotool({"click", "1"});
    // Waiting for the menu to close keeps a following call from finding this one still open.
    ASSERT_TRUE(PumpUntil([] { return OpenMenu() == nullptr; }));
  }

  TrayOwner owner_;
  // Declared after owner_, which it refers to: it is built later and destroyed earlier.
  TrayIcon icon_{owner_, owner_.MenuActions()};
};

}  // namespace

TEST_F(TrayIconTest, AppearsInTheTrayAndGoesOnRemove) {
  const auto tray = StartTray();
  icon_.Add("Veltrisk登录器", 273);
  EXPECT_TRUE(icon_.IsAdded());
  ASSERT_TRUE(PumpUntil([] { return TrayIconWindow() != 0; }));
  icon_.Remove();
  EXPECT_FALSE(icon_.IsAdded());
  EXPECT_TRUE(PumpUntil([] { return TrayIconWindow() == 0; }));
  icon_.Remove();  // a second removal does nothing
}

TEST_F(TrayIconTest, WithoutATrayTheOwnerRunsOnAndATrayStartedLaterGetsTheIcon) {
  icon_.Add("Veltrisk登录器", 273);
  // IsAdded answers whether the icon was asked for, not whether a tray is showing it.
  EXPECT_TRUE(icon_.IsAdded());
  owner_.Show();
  ASSERT_TRUE(PumpUntil([] { return OwnerPlaceShows(kOwnerColour); }));
  const auto tray = StartTray();
  EXPECT_TRUE(PumpUntil([] { return TrayIconWindow() != 0; }));
}

TEST_F(TrayIconTest, LeftClickShowsTheHiddenWindowInFrontOfOthers) {
  const auto tray = StartTray();
  icon_.Add("Veltrisk登录器", 273);
  ASSERT_TRUE(PumpUntil([] { return TrayIconWindow() != 0; }));
  Painted cover(kCoverColour);
  ASSERT_TRUE(cover.Create());
  cover.SetPlacement(kOwnerPlace);
  cover.Show();
  // The owner has not been shown yet, so once the cover's colour is seen, the owner's colour can
  // only come from the click that follows.
  ASSERT_TRUE(PumpUntil([] { return OwnerPlaceShows(kCoverColour); }));

  ClickIcon(1);
  ASSERT_TRUE(PumpUntil([] { return OwnerPlaceShows(kOwnerColour); }));
  EXPECT_TRUE(owner_.IsVisible());
  // Shown but covered: it comes to the front.
  gtk_window_present(cover.gtkWindow());
  ASSERT_TRUE(PumpUntil([] { return OwnerPlaceShows(kCoverColour); }));
  ClickIcon(1);
  ASSERT_TRUE(PumpUntil([] { return OwnerPlaceShows(kOwnerColour); }));
  // Clicks choose nothing from the menu.
  ClickIcon(3);
  ASSERT_TRUE(PumpUntil([] { return OpenMenu() != nullptr; }));
  Xdotool({"key", "Escape"});
  ASSERT_TRUE(PumpUntil([] { return OpenMenu() == nullptr; }));
  // Opening and dismissing the menu must leave the owner in front as well as the record empty.
  EXPECT_TRUE(OwnerPlaceShows(kOwnerColour));
  EXPECT_TRUE(owner_.chosen.empty());
}

TEST_F(TrayIconTest, RightClickOpensTheMenuLeftOfThePointerAndItsItemsReachTheOwner) {
  const auto tray = StartTray();
  icon_.Add("Veltrisk登录器", 273);
  ASSERT_TRUE(PumpUntil([] { return TrayIconWindow() != 0; }));
  owner_.Show();

  // Measured before the click, since the menu's corner is compared with where the pointer was: for
  // a centre at x 800 the popup belongs at 670.
  const GdkPoint centre = IconCentre();
  ClickIcon(3);
  GtkMenu* menu = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (menu = OpenMenu()) != nullptr; }));
  GtkWidget* popup = gtk_widget_get_toplevel(GTK_WIDGET(menu));
  // The position is polled because the popup can be mapped before it has reached its final place.
  ASSERT_TRUE(PumpUntil([&] { return OnScreen(popup).x == centre.x - 130; }));
  EXPECT_EQ(OnScreen(popup).y, centre.y);
  std::vector<std::string> labels;
  for (GtkWidget* item : ItemsOf(menu)) labels.push_back(LabelOf(item));
  EXPECT_EQ(labels, (std::vector<std::string>{"隐藏/显示(F10)", "清理缓存", "退出"}));
  Xdotool({"key", "Escape"});
  ASSERT_TRUE(PumpUntil([] { return OpenMenu() == nullptr; }));
  EXPECT_TRUE(owner_.chosen.empty());

  // The owner must be seen on screen first, or the toggle's hiding could not be told from a window
  // not yet drawn.
  ASSERT_TRUE(PumpUntil([] { return OwnerPlaceShows(kOwnerColour); }));
  ChooseFromMenu(0);
  ASSERT_TRUE(PumpUntil([] { return !OwnerPlaceShows(kOwnerColour); }));
  EXPECT_FALSE(owner_.IsVisible());
  // The same item now shows the window again, so it is recorded twice and the two other items
  // bring the count to four.
  ChooseFromMenu(0);
  ASSERT_TRUE(PumpUntil([] { return OwnerPlaceShows(kOwnerColour); }));
  ChooseFromMenu(1);
  ChooseFromMenu(2);
  ASSERT_TRUE(PumpUntil([&] { return owner_.chosen.size() == 4; }));
  EXPECT_EQ(owner_.chosen, (std::vector<std::string>{"showHide", "showHide", "cleanCache", "exit"}));
}

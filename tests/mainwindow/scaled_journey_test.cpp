// The player's whole journey at window scale 2 on a 3200 x 1800 laptop screen (GDK_SCALE=2, as
// GNOME and KDE choose there): the login panel drawn whole without a trace of the popup's key
// colour, the popup's buttons and the message boxes answering at their scaled places, the login,
// the main window over the work area with its strip and buttons, and the close prompt.
#include <gtest/gtest.h>

#include <vector>

#include "mainwindow/title_buttons.h"
#include "skin/png_image.h"
#include "tests/support/game_page.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/window_facts.h"

using gui_test::ClickAt;
using gui_test::DevicePixels;
using gui_test::PumpUntil;
using gui_test::Rgb;
using gui_test::WindowRect;
using gui_test::Xdotool;

namespace {

constexpr int kScale = 2;
constexpr int kScreenWidth = 1600 * kScale;
constexpr int kScreenHeight = 900 * kScale;
constexpr GdkPoint kPopupClose{1349 + 14, 153 + 14};  // in the panel's layout
constexpr Rgb kKeyGreen{0, 255, 0};

// Counts the pixels of exactly `colour` in the whole of `screen`'s area.
int CountOf(const gui_test::DevicePixels& screen, const GdkRectangle& area, const Rgb& colour) {
  return screen.Count(area, [&](const Rgb& pixel) { return pixel == colour; });
}

void SaveScreen(const GdkRectangle& area, const std::string& name) {
  gui_test::SaveScreenshot(gui_test::GrabScreen(area).get(), name);
}

const GdkRectangle kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

class ScaledJourney : public LauncherSession {
 protected:
  ScaledJourney() : LauncherSession({}, kScale) {}
  void SetUp() override { PrepareDesktop(); }
  void TearDown() override { KillLauncher(); }

  // The panel's picture as the panel draws it at this scale, in device pixels.
  platform::SurfacePtr PanelAsDrawn() const {
    const platform::SurfacePtr picture = LoadPngImage(319, kScale);
    platform::SurfacePtr drawn = platform::NewImageSurface(1600, 800, kScale);
    cairo_t* cr = cairo_create(drawn.get());
    platform::SetSourcePicture(cr, picture.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_set_device_scale(drawn.get(), 1, 1);
    return drawn;
  }

  void ClickTitleButton(TitleButton button) {
    const GdkRectangle place = TitleButtonPlace(button, WindowRect(mainWindow_).width / kScale);
    ClickAt(OnMainWindow(place.x + place.width / 2, place.y + place.height / 2));
  }
};

TEST_F(ScaledJourney, LoginMainWindowAndPromptsWorkAtScaleTwo) {
  StartLauncher();
  ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();

  // The panel is 1600 x 800 logical, 3200 x 1600 on the screen, and drawn whole: its bottom band
  // shows the picture from edge to edge.
  const unsigned long panel = gui_test::FindWindowByName("^Veltrisk登录器$");
  EXPECT_EQ(WindowRect(panel).width, 1600 * kScale);
  EXPECT_EQ(WindowRect(panel).height, 800 * kScale);
  {
    const DevicePixels screen(kWholeScreen);
    SaveScreen(kWholeScreen, "scale2-login");
    EXPECT_EQ(CountOf(screen, kWholeScreen, kKeyGreen), 0);
    const platform::SurfacePtr drawn = PanelAsDrawn();
    int opaque = 0;
    int matching = 0;
    // Below the login page, over the whole width: only the panel's own picture shows there.
    for (int y = 1420; y < 1600; y += 7) {
      for (int x = 0; x < 3200; x += 41) {
        const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(drawn.get()) + y * cairo_image_surface_get_stride(drawn.get()))[x];
        if ((pixel >> 24) != 0xFF) continue;
        ++opaque;
        const Rgb expected{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                           static_cast<int>(pixel & 0xFF)};
        const GdkPoint at = OnPanel(0, 0);
        matching += gui_test::Near(screen.At(at.x + x, at.y + y), expected, 4) ? 1 : 0;
      }
    }
    ASSERT_GT(opaque, 50);
    EXPECT_GE(matching * 100, opaque * 95) << matching << " of " << opaque;
  }

  // The popup's close button at its scaled place asks the question; declining keeps the login.
  ClickAt(OnPanel(kPopupClose.x, kPopupClose.y));
  const unsigned long prompt = gui_test::FindWindowByName("^关闭提示$");
  ASSERT_NE(prompt, 0UL);
  EXPECT_EQ(WindowRect(prompt).width, 256 * kScale);
  EXPECT_EQ(WindowRect(prompt).height, 109 * kScale);
  SaveScreen(WindowRect(prompt), "scale2-login-close-prompt");
  AnswerPrompt("关闭提示", kPromptCancel);
  ASSERT_TRUE(PumpUntil([] { return Xdotool({"search", "--onlyvisible", "--name", "^关闭提示$"}).empty(); }));
  EXPECT_TRUE(launcher_->Running());

  LogIn();
  const GdkRectangle main = WindowRect(mainWindow_);
  {
    const DevicePixels screen(kWholeScreen);
    SaveScreen(kWholeScreen, "scale2-main-window");
    EXPECT_EQ(CountOf(screen, kWholeScreen, kKeyGreen), 0);
    // The strip's right end and the close button sit at the right edge, the server name's text
    // right of the logo: light pixels in its place.
    const DevicePixels strip({main.x, main.y, main.width, kTitleStripHeight * kScale});
    int light = 0;
    for (int y = main.y + 8; y < main.y + 48; ++y) {
      for (int x = main.x + 416; x < main.x + 560; ++x) light += strip.At(x, y).r > 200 ? 1 : 0;
    }
    EXPECT_GT(light, 40);
  }

  // Strip buttons answer at their scaled places: the close button asks, declining keeps the game.
  ClickTitleButton(TitleButton::kClose);
  const unsigned long exitPrompt = gui_test::FindWindowByName("^关闭提示$");
  ASSERT_NE(exitPrompt, 0UL);
  SaveScreen(WindowRect(exitPrompt), "scale2-exit-prompt");
  AnswerPrompt("关闭提示", kPromptCancel);
  ASSERT_TRUE(PumpUntil([] { return Xdotool({"search", "--onlyvisible", "--name", "^关闭提示$"}).empty(); }));
  // Where the prompt was, the game is drawn again in its own time.
  EXPECT_TRUE(PumpUntil([&] { return game_page::Locate(GameArea()).found; }));

  // Fullscreen covers the whole screen; the fullscreen hotkey brings the strip and its buttons back.
  const GdkRectangle closeButton{main.x + main.width - 28 * kScale, main.y + 3 * kScale, 28 * kScale, 26 * kScale};
  const auto pixelsOf = [](const GdkRectangle& area) {
    const DevicePixels screen(area);
    std::vector<int> pixels;
    for (int y = area.y; y < area.y + area.height; ++y) {
      for (int x = area.x; x < area.x + area.width; ++x) pixels.push_back(screen.At(x, y).r);
    }
    return pixels;
  };
  const std::vector<int> closeShown = pixelsOf(closeButton);
  ClickTitleButton(TitleButton::kFullScreen);
  ASSERT_TRUE(PumpUntil([&] { return gui_test::SameRect(WindowRect(mainWindow_), kWholeScreen); }));
  Xdotool({"key", "F11"});
  ASSERT_TRUE(PumpUntil([&] {
    return gui_test::SameRect(WindowRect(mainWindow_), WorkArea()) && pixelsOf(closeButton) == closeShown;
  }));

  ClickTitleButton(TitleButton::kClose);
  AnswerPrompt("关闭提示", kPromptOk);
  EXPECT_EQ(launcher_->WaitForExit(30000), 0);
}

}  // namespace

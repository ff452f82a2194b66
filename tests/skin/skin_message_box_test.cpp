// The skinned message box as a user meets it under Xvfb: its answers, dragging, and its texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "platform/window/ui_thread.h"
#include "skin/png_image.h"
#include "skin/skin_message_box.h"
#include "tests/support/gui_test_support.h"

using gui_test::FindWindowByName;
using gui_test::GrabScreen;
using gui_test::PixelOf;
using gui_test::PumpUntil;
using gui_test::WindowPosition;
using gui_test::Xdotool;

namespace {

std::string At(int value) { return std::to_string(value); }

// Runs the box modally while `user` finds it by its title and acts on it from another thread.
int AnswerOf(SkinMessageBox& box, const std::string& title,
             const std::function<void(unsigned long window, GdkPoint at)>& user) {
  std::thread hand([&] {
    const unsigned long window = FindWindowByName("^" + title + "$");
    if (window == 0) {
      ADD_FAILURE() << "no window " << title;
      platform::QueueOnUiThread([&box] { box.AskToClose(); });
      return;
    }
    user(window, WindowPosition(window));
  });
  const int answer = box.RunModal();
  hand.join();
  return answer;
}

void ClickAt(GdkPoint at, int x, int y) { Xdotool({"mousemove", At(at.x + x), At(at.y + y), "click", "1"}); }

TEST(SkinMessageBox, AnswersOneOnlyForOk) {
  gui_test::StartGui();
  struct Case {
    const char* title;
    std::function<void(unsigned long, GdkPoint)> user;
    int answer;
  };
  const Case cases[] = {
      {"按Esc",
       [](unsigned long window, GdkPoint) {
         Xdotool({"windowfocus", "--sync", std::to_string(window)});
         Xdotool({"key", "Escape"});
       },
       2},
      {"点取消", [](unsigned long, GdkPoint at) { ClickAt(at, 137 + 41, 64 + 17); }, 2},
      {"点关闭", [](unsigned long, GdkPoint at) { ClickAt(at, 231 + 12, 10 + 13); }, 2},
      {"点确定", [](unsigned long, GdkPoint at) { ClickAt(at, 45 + 41, 64 + 17); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    SkinMessageBox box;
    box.SetTexts(c.title, "请选择");
    EXPECT_EQ(AnswerOf(box, c.title, c.user), c.answer);
  }
}

TEST(SkinMessageBox, MovesWhenDraggedByItsBackgroundButNotByAButton) {
  gui_test::StartGui();
  SkinMessageBox box;
  box.SetTexts("拖动", "拖动我");
  GdkPoint start{};
  GdkPoint dragged{};
  GdkPoint afterButton{};
  const int answer = AnswerOf(box, "拖动", [&](unsigned long window, GdkPoint at) {
    start = at;
    // Pressed on the message text, moved by (100, 80).
    Xdotool({"mousemove", At(at.x + 60), At(at.y + 45), "mousedown", "1"});
    for (int attempt = 0; attempt < 100; ++attempt) {
      // Nudging until the drag has taken hold of the window, then to the final point.
      Xdotool({"mousemove", At(at.x + 159 + attempt % 2), At(at.y + 125), "mousemove", At(at.x + 160), At(at.y + 125)});
      dragged = WindowPosition(window);
      if (dragged.x == at.x + 100 && dragged.y == at.y + 80) break;
    }
    Xdotool({"mouseup", "1"});
    // Pressed on "确定" and moved away: the box stays, and no click comes from the release.
    Xdotool({"mousemove", At(dragged.x + 86), At(dragged.y + 81), "mousedown", "1"});
    for (int look = 0; look < 10; ++look) {
      Xdotool({"mousemove", At(dragged.x + 160 + look), At(dragged.y + 200)});
      afterButton = WindowPosition(window);
    }
    Xdotool({"mouseup", "1"});
    Xdotool({"windowfocus", "--sync", std::to_string(window)});
    Xdotool({"key", "Escape"});
  });
  EXPECT_EQ(dragged.x, start.x + 100);
  EXPECT_EQ(dragged.y, start.y + 80);
  EXPECT_EQ(afterButton.x, dragged.x);
  EXPECT_EQ(afterButton.y, dragged.y);
  EXPECT_EQ(answer, 2);
}

// How many pixels of the box's area differ from its background picture.
int TextPixels(cairo_surface_t* shot, cairo_surface_t* background, const cairo_rectangle_int_t& area) {
  int differing = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      if (!gui_test::Near(PixelOf(shot, x, y), PixelOf(background, x, y), 8)) ++differing;
    }
  }
  return differing;
}

// Shows the box without its modal run and grabs it once its background is on the screen.
platform::SurfacePtr ShowAndGrab(SkinMessageBox& box, const std::string& name) {
  EXPECT_TRUE(box.Create());
  box.Show();
  const platform::SurfacePtr background = LoadPngImage(304);
  platform::SurfacePtr shot;
  EXPECT_TRUE(PumpUntil([&] {
    const GdkRectangle at = box.Placement();
    shot = GrabScreen({at.x, at.y, 256, 109});
    // The border at the box's bottom-left is only there once it is drawn.
    return gui_test::Near(PixelOf(shot.get(), 4, 100), PixelOf(background.get(), 4, 100), 0) &&
           gui_test::Near(PixelOf(shot.get(), 250, 60), PixelOf(background.get(), 250, 60), 0);
  }));
  gui_test::PumpFor(200);
  const GdkRectangle at = box.Placement();
  shot = GrabScreen({at.x, at.y, 256, 109});
  gui_test::SaveScreenshot(shot.get(), name, 3);
  return shot;
}

TEST(SkinMessageBox, DrawsItsTextsCentredAndCutsALongMessage) {
  gui_test::StartGui();
  const platform::SurfacePtr background = LoadPngImage(304);
  const cairo_rectangle_int_t firstLine{28, 34, 220, 12};
  const cairo_rectangle_int_t secondLine{28, 48, 220, 14};
  const cairo_rectangle_int_t title{85, 7, 100, 25};

  SkinMessageBox shortBox;
  shortBox.SetTexts("选服", "是否退出当前区服，重新选择新区服？");
  const platform::SurfacePtr shortShot = ShowAndGrab(shortBox, "message-box");
  EXPECT_GT(TextPixels(shortShot.get(), background.get(), title), 30);
  EXPECT_GT(TextPixels(shortShot.get(), background.get(), firstLine), 50);
  EXPECT_EQ(TextPixels(shortShot.get(), background.get(), secondLine), 0);
  // Centred: as much text left of the middle as right of it, give or take a glyph.
  const int left = TextPixels(shortShot.get(), background.get(), {28, 34, 110, 12});
  const int right = TextPixels(shortShot.get(), background.get(), {138, 34, 110, 12});
  EXPECT_NEAR(left, right, (left + right) / 5);
  shortBox.Destroy();

  SkinMessageBox longBox;
  longBox.SetTexts("选服", "是否退出当前区服，重新选择新区服？是否退出当前区服，重新选择新区服？"
                          "是否退出当前区服，重新选择新区服？是否退出当前区服？");
  const platform::SurfacePtr longShot = ShowAndGrab(longBox, "message-box-long-text");
  EXPECT_GT(TextPixels(longShot.get(), background.get(), firstLine), 50);
  EXPECT_GT(TextPixels(longShot.get(), background.get(), secondLine), 50);
}

TEST(SkinMessageBox, TitleIsWarmReminderUnlessSet) {
  gui_test::StartGui();
  const platform::SurfacePtr background = LoadPngImage(304);
  SkinMessageBox untitled;
  const platform::SurfacePtr untitledShot = ShowAndGrab(untitled, "message-box-default-title");
  untitled.Destroy();
  SkinMessageBox titled;
  titled.SetTexts("温馨提示", "");
  const platform::SurfacePtr titledShot = ShowAndGrab(titled, "message-box-titled");
  int differing = 0;
  for (int y = 7; y < 32; ++y) {
    for (int x = 85; x < 185; ++x) differing += PixelOf(untitledShot.get(), x, y) == PixelOf(titledShot.get(), x, y) ? 0 : 1;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(TextPixels(untitledShot.get(), background.get(), {85, 7, 100, 25}), 30);
}

}  // namespace

// The message box on a real X server, through the probe: where it goes on
// screens of each size, with and without a window manager; what dismisses it
// and what does not; what it shows; and how it fails when its window or its
// display goes away.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>

#include "platform/sdl/box_style.h"
#include "tests/sdl/box_on_x.h"
#include "tests/support/poll.h"

namespace huevane::platform::sdl::testing {
namespace {

struct ScreenCase {
  const char* name;
  int width;
  int height;
  bool windowManager;
  bool fits;
};

class BoxGeometry : public BoxOnX, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(BoxGeometry, CentredAndWhollyOnScreenWhereItFitsAndEnterDismissesItWhereNot) {
  const ScreenCase& c = GetParam();
  Start(c.width, c.height, c.windowManager);
  auto probe = ShowBox();
  const auto box = WaitForBox(*probe);
  ASSERT_TRUE(box) << "no box; probe said: " << probe->Report();
  const BoxLayout layout = HelpBoxLayout(c.width);
  const auto client = x().GeometryOf(*box);
  ASSERT_TRUE(client);
  EXPECT_EQ(client->width, layout.width);
  EXPECT_EQ(client->height, layout.height);
  const xtest::Geometry outer = Outer(*box);
  if (c.windowManager) {
    EXPECT_GT(outer.height, client->height) << "no frame";
  }
  // Each way: centred and on screen where the box fits, else against the
  // top or left edge, so that the title bar, where there is one, stays
  // reachable.
  const auto placed = [](int start, int size, int screen) {
    if (size > screen) return start == 0;
    const int after = screen - (start + size);
    return start >= 0 && after >= 0 && std::abs(start - after) <= 1;
  };
  EXPECT_TRUE(placed(outer.x, outer.width, c.width)) << outer.x << " + " << outer.width;
  EXPECT_TRUE(placed(outer.y, outer.height, c.height)) << outer.y << " + " << outer.height;
  if (c.fits) {
    EXPECT_LE(outer.width, c.width);
    EXPECT_LE(outer.height, c.height);
    // OK is on screen, and a click on it goes.
    const SDL_Rect& b = layout.button;
    ClickIn(*box, b.x + b.w / 2, b.y + b.h / 2);
    EXPECT_EQ(probe->WaitForLine("dismissed: ", 5s), "button") << probe->Report();
  } else {
    EXPECT_GT(outer.height, c.height);
    x().PressKey("Return");
    EXPECT_EQ(probe->WaitForLine("dismissed: ", 5s), "Return") << probe->Report();
  }
  EXPECT_EQ(probe->Exit(5s), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, BoxGeometry,
                         ::testing::Values(ScreenCase{"Vga_Openbox", 640, 480, true, true},
                                           ScreenCase{"Vga_NoWindowManager", 640, 480, false, true},
                                           ScreenCase{"FullHd_Openbox", 1920, 1080, true, true},
                                           ScreenCase{"Qvga_NoWindowManager", 320, 240, false,
                                                      false},
                                           ScreenCase{"Qvga_Openbox", 320, 240, true, false}),
                         [](const auto& screen) { return std::string(screen.param.name); });

// What a user may do to the box that must not dismiss it: keys other than
// OK's, clicks beside the button, a right click on it, a press on it
// released beside it, a click outside the box.
void DoNothingThatDismisses(BoxOnX& test, xtest::XClient& x, xtest::XWindow box,
                            const BoxLayout& layout) {
  for (const char* key : {"a", "Tab", "Left", "F1", "BackSpace", "Insert", "Up"}) x.PressKey(key);
  const SDL_Rect& b = layout.button;
  x.Click(2, x.ScreenSize().height - 2);  // the desktop
  test.ClickIn(box, layout.textLeft + 10, layout.firstBaseline);
  test.ClickIn(box, b.x - 12, b.y + b.h / 2);
  test.ClickIn(box, b.x + b.w / 2, b.y + b.h / 2, 3);
  if (const auto g = x.GeometryOf(box)) {
    x.MovePointer(g->x + b.x + b.w / 2, g->y + b.y + b.h / 2);
    x.ButtonDown();
    x.MovePointer(g->x + b.x - 20, g->y + b.y + b.h / 2);
    x.MovePointer(g->x + b.x - 21, g->y + b.y + b.h / 2);
    x.ButtonUp();
  }
}

// Without a window manager, so that no grab of its reorders the pointer's
// jumps; the close request is the message a window manager's close button
// sends (and the test with openbox below has openbox send it).
TEST_F(BoxOnX, EachOfItsWaysDismissesItAndNothingElseDoes) {
  Start(640, 480, false);
  const BoxLayout layout = HelpBoxLayout(640);
  struct Way {
    const char* expected;
    void (*act)(BoxOnX&, xtest::XClient&, xtest::XWindow, const BoxLayout&);
  };
  const Way ways[] = {
      {"Return",
       [](BoxOnX&, xtest::XClient& x, xtest::XWindow, const BoxLayout&) { x.PressKey("Return"); }},
      {"KP_Enter", [](BoxOnX&, xtest::XClient& x, xtest::XWindow,
                      const BoxLayout&) { x.PressKey("KP_Enter"); }},
      {"space",
       [](BoxOnX&, xtest::XClient& x, xtest::XWindow, const BoxLayout&) { x.PressKey("space"); }},
      {"Escape",
       [](BoxOnX&, xtest::XClient& x, xtest::XWindow, const BoxLayout&) { x.PressKey("Escape"); }},
      {"button",
       [](BoxOnX& t, xtest::XClient&, xtest::XWindow box, const BoxLayout& l) {
         t.ClickIn(box, l.button.x + 3, l.button.y + l.button.h - 3);
       }},
      {"close",
       [](BoxOnX&, xtest::XClient& x, xtest::XWindow box, const BoxLayout&) { x.Close(box); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.expected);
    auto probe = ShowBox();
    const auto box = WaitForBox(*probe);
    ASSERT_TRUE(box) << probe->Report();
    DoNothingThatDismisses(*this, x(), *box, layout);
    way.act(*this, x(), *box, layout);
    // The first thing that dismissed it is the one it reports.
    EXPECT_EQ(probe->WaitForLine("dismissed: ", 5s), way.expected) << probe->Report();
    // Nothing typed or clicked at the box reached the program's window.
    EXPECT_EQ(probe->WaitForLine("program input: ", 5s), "0 keys, 0 clicks");
    EXPECT_EQ(probe->Exit(5s), 0);
    EXPECT_TRUE(x().WaitUntilGone("Info", 2s));
  }
}

TEST_F(BoxOnX, TheWindowManagersCloseDismissesIt) {
  Start(640, 480, true);
  auto probe = ShowBox();
  const auto box = WaitForBox(*probe);
  ASSERT_TRUE(box) << probe->Report();
  AskWindowManagerToClose(*box);
  EXPECT_EQ(probe->WaitForLine("dismissed: ", 5s), "close") << probe->Report();
  EXPECT_EQ(probe->Exit(5s), 0);
}

TEST_F(BoxOnX, AKeyTypedRightAfterTheOneThatDismissedItGoesNowhere) {
  Start(640, 480, false);
  auto probe = ShowBox();
  ASSERT_TRUE(WaitForBox(*probe)) << probe->Report();
  // Both reach the box's queue before it has read either.
  x().PressKey("Return");
  x().PressKey("Escape");
  x().PressKey("Insert");
  EXPECT_EQ(probe->WaitForLine("dismissed: ", 5s), "Return");
  EXPECT_EQ(probe->WaitForLine("program input: ", 5s), "0 keys, 0 clicks");
}

// Bands of rows holding dark pixels (text, anti-aliased), top to bottom.
int TextBands(const xtest::Image& image) {
  const auto dark = [](std::uint32_t c) {
    return (c >> 16) < 0x80 && ((c >> 8) & 0xFF) < 0x80 && (c & 0xFF) < 0x80;
  };
  int bands = 0;
  bool inBand = false;
  for (int y = 0; y < image.height; ++y) {
    bool text = false;
    for (int x = 0; x < image.width && !text; ++x) text = dark(image.at(x, y));
    bands += text && !inBand;
    inBand = text;
  }
  return bands;
}

TEST_F(BoxOnX, ShowsItsTextIconAndButtonPixelForPixel) {
  Start(640, 480, true);
  auto probe = ShowBox();
  const auto box = WaitForBox(*probe);
  ASSERT_TRUE(box) << probe->Report();
  const BoxLayout layout = HelpBoxLayout(640);
  const xtest::Image painted = PaintedHelpBox(layout);
  xtest::Image shown;
  EXPECT_TRUE(xtest::WaitUntil(
      [&] {
        shown = x().CaptureWindow(*box);
        return shown == painted;
      },
      3s, 30ms))
      << "the window does not show what the box painted";
  // 18 lines, 5 of them a single space, and the button's label.
  EXPECT_EQ(TextBands(shown), 13 + 1);
  // The icon: blue around a white letter.
  const SDL_Rect& icon = layout.icon;
  EXPECT_EQ(shown.at(icon.x + icon.w / 2, icon.y + icon.h * 19 / 32), 0xFFFFFFu);
  const std::uint32_t rim = shown.at(icon.x + 3, icon.y + icon.h / 2);
  EXPECT_GT(rim & 0xFF, 150u);
  EXPECT_LT(rim >> 16, 120u);
  x().PressKey("Return");
  EXPECT_EQ(probe->Exit(5s), 0);
}

TEST_F(BoxOnX, DestroyedByAnotherClientItFailsWithOneLine) {
  Start(640, 480, true);
  auto probe = ShowBox();
  const auto box = WaitForBox(*probe);
  ASSERT_TRUE(box) << probe->Report();
  x().DestroyWindow(*box);  // as xdotool windowclose does
  EXPECT_EQ(probe->Exit(5s), 1);
  EXPECT_EQ(probe->Report(),
            "huevane_box_probe: ShowMessageBox: another X client destroyed the box's window\n");
}

TEST_F(BoxOnX, WhenTheDisplayGoesAwayItFailsWithOneLine) {
  Start(640, 480, false);
  const std::string display = server().display();
  auto probe = ShowBox();
  ASSERT_TRUE(WaitForBox(*probe)) << probe->Report();
  KillServer();
  EXPECT_EQ(probe->Exit(5s), 1);
  EXPECT_EQ(probe->Report(), "huevane_box_probe: ShowMessageBox: the connection to the X server " +
                                 display + " was lost\n");
}

TEST_F(BoxOnX, EndingTheProgramTakesTheBoxWithIt) {
  Start(640, 480, true);
  auto probe = ShowBox();
  ASSERT_TRUE(WaitForBox(*probe)) << probe->Report();
  const pid_t pid = probe->process().pid();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_TRUE(probe->Exit(5s).has_value());
  EXPECT_TRUE(x().WaitUntilGone("Info", 2s)) << "the box outlived its program";
  // No helper process left in its group.
  EXPECT_NE(kill(-pid, 0), 0);
}

}  // namespace
}  // namespace huevane::platform::sdl::testing

// Switching to another program and back, under a window manager: the program
// waits, then restores its surfaces and loads a picture again.
#include <gtest/gtest.h>

#include "tests/e2e/session.h"
#include "tests/support/poll.h"

namespace huevane::e2e {
namespace {

class SwitchAway : public EndToEnd {
 protected:
  void SetUp() override {
    StartServer(640, 480, true);
    BothPictures(kPictureA);
    window_ = LaunchPastHelp();
    ASSERT_NE(window_, 0u);
    Press("Insert", 4);
    Press("Next", 6);
    ASSERT_TRUE(Shows(kPictureA, kTint));
  }

  // Minimises the program's window, as a taskbar does.
  void Leave() {
    x().Minimise(window_);
    ASSERT_TRUE(xtest::WaitUntil([&] { return !x().Viewable(window_); }, kAppear))
        << "the window was not minimised";
  }
  // Activates it again, as a taskbar does, and waits until it has the focus.
  void Return() {
    x().Activate(window_);
    ASSERT_TRUE(xtest::WaitUntil(
        [&] { return x().Viewable(window_) && x().FocusedWindow() == window_; }, kAppear))
        << "the window did not come back with the focus";
  }

  static constexpr Tint kTint{4, 0, -6};
  xtest::XWindow window_ = 0;
};

TEST_F(SwitchAway, ThePictureComesBackWithTheCurrentTint) {
  Leave();
  Return();
  EXPECT_TRUE(Shows(kPictureA, kTint));
  Press("Escape");
  EXPECT_EQ(WaitForExit(), 0);
}

// The picture is loaded again at the return: both files replaced by the same
// new picture while away, the new one is certain to show.
TEST_F(SwitchAway, PicturesReplacedWhileAwayAreTheOnesShownAfterTheReturn) {
  Leave();
  BothPictures(kPictureC);
  Return();
  EXPECT_TRUE(Shows(kPictureC, kTint));
}

// A return without pictures leaves nothing to show, but the program goes on:
// it still takes keys, shows pictures again after the next return, and ends
// on Escape.
TEST_F(SwitchAway, WithThePicturesRemovedItKeepsRunningAndEndsOnEscape) {
  Leave();
  folder().Remove("backdrop0.bmp");
  folder().Remove("backdrop1.bmp");
  Return();
  // It has read the return; the reload right after it finds no file.
  ASSERT_TRUE(x().Ping(window_, kAppear)) << "the program does not answer";
  Press("Insert");
  ASSERT_TRUE(x().Ping(window_, kAppear)) << "the program does not answer";
  EXPECT_TRUE(program().Running());

  Leave();
  BothPictures(kPictureB);
  Return();
  EXPECT_TRUE(Shows(kPictureB, {kTint.red + 1, kTint.green, kTint.blue}));
  Press("Escape");
  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_EQ(program().Errors(), "");
}

}  // namespace
}  // namespace huevane::e2e

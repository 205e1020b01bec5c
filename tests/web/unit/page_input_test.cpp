#include "platform/web/page_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/constants.h"

namespace huevane::platform::web {
namespace {

using core::BackendEvent;
using Kind = BackendEvent::Kind;

class PageInputTest : public ::testing::Test {
 protected:
  // The queue's events, emptied, as "KeyDown(45, 1)", "ButtonUp(1, in)", ...
  std::vector<std::string> Taken() {
    std::vector<std::string> out;
    while (auto e = events.Pop()) {
      switch (e->kind) {
        case Kind::kKeyDown:
          out.push_back("KeyDown(" + std::to_string(e->key) + ", " + std::to_string(e->shift) +
                        ")");
          break;
        case Kind::kButtonDown:
          out.push_back("ButtonDown(" + std::to_string(e->button) + ")");
          break;
        case Kind::kButtonUp:
          out.push_back("ButtonUp(" + std::to_string(e->button) +
                        (e->overWindow ? ", in)" : ", out)"));
          break;
        case Kind::kButtonCancel:
          out.push_back("ButtonCancel");
          break;
        case Kind::kExpose:
          out.push_back("Expose");
          break;
        case Kind::kExclusiveLost:
          out.push_back("ExclusiveLost");
          break;
        default:
          out.push_back("other");
          break;
      }
    }
    return out;
  }
  using Events = std::vector<std::string>;

  bool Press(const char* code, const char* key, bool shift = false, bool ctrl = false) {
    return input.KeyDown({code, key, shift, ctrl, false, false});
  }
  // The program has asked for exclusive mode and the page went full screen.
  void InFullScreen() {
    input.conditions().requested = true;
    input.conditions().fullscreenWanted = true;
    input.FullscreenChanged(true);
  }

  core::EventQueue events;
  PageInput input{events};
};

TEST_F(PageInputTest, KeysAreQueuedWithTheirShiftStateAutoRepeatsToo) {
  Press("Insert", "Insert");
  Press("Insert", "Insert");  // an auto-repeat
  Press("PageDown", "PageDown", true, true);
  input.KeyUp("Insert");
  EXPECT_EQ(Taken(), (Events{"KeyDown(45, 0)", "KeyDown(45, 0)", "KeyDown(34, 3)"}));
}

TEST_F(PageInputTest, TheBrowsersOwnActionIsStoppedOnlyForThePagesKeys) {
  EXPECT_TRUE(Press("PageDown", "PageDown"));  // would scroll
  EXPECT_TRUE(Press("Space", " "));
  EXPECT_TRUE(Press("Tab", "Tab"));  // would move the focus
  // Shortcuts stay the browser's, though the program sees the key.
  EXPECT_FALSE(Press("KeyR", "r", false, true));
  EXPECT_FALSE(Press("PageDown", "PageDown", false, true));
  EXPECT_FALSE(Press("F5", "F5"));
  EXPECT_FALSE(Press("KeyA", "a"));
  EXPECT_EQ(Taken().size(), 7u);
}

TEST_F(PageInputTest, TheBoxsKeysNeverReachTheProgram) {
  input.BoxOpened();
  Press("Home", "Home");  // pressed and released while the box is up
  input.KeyUp("Home");
  Press("Enter", "Enter");  // presses OK
  input.BoxClosed();
  EXPECT_EQ(Taken(), Events{});
  // Enter is still down: its auto-repeats are the box's too, until it is
  // released.
  EXPECT_TRUE(Press("Enter", "Enter"));
  EXPECT_TRUE(Press("Enter", "Enter"));
  EXPECT_EQ(Taken(), Events{});
  Press("Home", "Home");  // not held at the close: the program's
  input.KeyUp("Enter");
  Press("Enter", "Enter");  // a new press
  EXPECT_EQ(Taken(), (Events{"KeyDown(36, 0)", "KeyDown(13, 0)"}));
}

TEST_F(PageInputTest, TheBoxsClicksNeverReachTheProgram) {
  input.BoxOpened();
  input.ButtonDown(0);
  input.ButtonUp(0, true);
  input.BoxClosed();
  EXPECT_EQ(Taken(), Events{});
}

TEST_F(PageInputTest, EscapeInFullScreenWithoutTheKeyboardLockIsTheBrowsers) {
  InFullScreen();
  EXPECT_FALSE(Press("Escape", "Escape"));  // the browser leaves full screen
  EXPECT_EQ(Taken(), Events{});
  input.conditions().escapeLocked = true;
  EXPECT_TRUE(Press("Escape", "Escape"));
  EXPECT_EQ(Taken(), Events{"KeyDown(27, 0)"});
  // Out of full screen, Escape is the program's again.
  input.FullscreenChanged(false);
  EXPECT_FALSE(input.conditions().escapeLocked);
  Taken();
  Press("Escape", "Escape");
  EXPECT_EQ(Taken(), Events{"KeyDown(27, 0)"});
}

TEST_F(PageInputTest, ButtonsAreNumberedAsOnTheDesktop) {
  input.ButtonDown(0);
  input.ButtonUp(0, true);
  input.ButtonDown(2);
  input.ButtonUp(2, false);
  input.ButtonDown(1);
  input.FocusLost();
  EXPECT_EQ(Taken(), (Events{"ButtonDown(1)", "ButtonUp(1, in)", "ButtonDown(3)",
                             "ButtonUp(3, out)", "ButtonDown(2)", "ButtonCancel"}));
}

TEST_F(PageInputTest, HidingThePageLosesExclusiveModeShowingItRedraws) {
  PageConditions& c = input.conditions();
  input.VisibilityChanged(false);  // before the program asked: nothing to lose
  input.VisibilityChanged(true);
  EXPECT_EQ(Taken(), Events{"Expose"});
  c.requested = true;
  EXPECT_TRUE(c.held());
  input.VisibilityChanged(false);
  EXPECT_FALSE(c.held());
  input.VisibilityChanged(false);  // said twice: one loss
  EXPECT_EQ(Taken(), Events{"ExclusiveLost"});
  input.VisibilityChanged(true);
  EXPECT_TRUE(c.held());
  EXPECT_EQ(Taken(), Events{"Expose"});
}

TEST_F(PageInputTest, LeavingFullScreenIsALossOnceAndThePageGoesOnPlain) {
  InFullScreen();
  EXPECT_EQ(Taken(), Events{});
  input.FullscreenChanged(false);
  EXPECT_EQ(Taken(), Events{"ExclusiveLost"});
  EXPECT_FALSE(input.conditions().fullscreenWanted);
  EXPECT_TRUE(input.conditions().held());  // back at once, as a plain page
  // Full screen again by the browser's own means, and left: not the
  // program's full screen, no loss.
  input.FullscreenChanged(true);
  input.FullscreenChanged(false);
  EXPECT_EQ(Taken(), Events{});
}

TEST_F(PageInputTest, FullScreenLeftOnPurposeIsNoLoss) {
  InFullScreen();
  input.conditions().fullscreenWanted = false;  // the program restores the mode
  input.FullscreenChanged(false);
  EXPECT_EQ(Taken(), Events{});
}

}  // namespace
}  // namespace huevane::platform::web

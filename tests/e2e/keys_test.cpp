// The keys as a user presses them, each checked on every pixel of the screen.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/session.h"

namespace huevane::e2e {
namespace {

class Keys : public EndToEnd {
 protected:
  void SetUp() override {
    StartServer(640, 480);
    BothPictures(kPictureA);
    LaunchPastHelp();
    ASSERT_TRUE(Shows(kPictureA, {}));
  }
};

// One channel's pair of keys: the X key names and the offset they move.
struct ChannelKeys {
  const char* name;
  const char* up;
  const char* down;
  int Tint::*offset;
};

void PrintTo(const ChannelKeys& keys, std::ostream* out) {
  *out << keys.up << "/" << keys.down;
}

class ChannelKeyTest : public Keys, public ::testing::WithParamInterface<ChannelKeys> {};

// Every press is one step, with or without Shift, Ctrl or Alt held.
TEST_P(ChannelKeyTest, EachPressMovesItsChannelOneStepWhateverModifierIsHeld) {
  const ChannelKeys& keys = GetParam();
  Tint tint;
  for (const char* modifier : {"", "Shift_L", "Control_L", "Alt_L"}) {
    SCOPED_TRACE(std::string("modifier ") + (*modifier ? modifier : "none"));
    Press(keys.up, 1, modifier);
    tint.*keys.offset += 1;
    ASSERT_TRUE(Shows(kPictureA, tint)) << "after " << keys.up;
  }
  for (const char* modifier : {"", "Shift_L", "Control_L", "Alt_L"}) {
    SCOPED_TRACE(std::string("modifier ") + (*modifier ? modifier : "none"));
    for (int i = 0; i < 2; ++i) {
      Press(keys.down, 1, modifier);
      tint.*keys.offset -= 1;
      ASSERT_TRUE(Shows(kPictureA, tint)) << "after " << keys.down;
    }
  }
  EXPECT_EQ(tint.*keys.offset, -4);
}

INSTANTIATE_TEST_SUITE_P(Channels, ChannelKeyTest,
                         ::testing::Values(ChannelKeys{"Red", "Insert", "Delete", &Tint::red},
                                           ChannelKeys{"Green", "Home", "End", &Tint::green},
                                           ChannelKeys{"Blue", "Prior", "Next", &Tint::blue}),
                         [](const ::testing::TestParamInfo<ChannelKeys>& keys) {
                           return std::string(keys.param.name);
                         });

// The palette rebuild's worked example, then Enter back to the grey ramp.
TEST_F(Keys, RedUpTenAndBlueDownTwentyTintTheScreenAndEnterResetsIt) {
  Press("Insert", 10);
  Press("Next", 20);
  ASSERT_TRUE(Shows(kPictureA, {10, 0, -20}));
  // Pattern A's top row holds index x at column x.
  const xtest::Image screen = x().Capture();
  EXPECT_EQ(screen.at(0, 0), 0x0A0000u) << "index 0";
  EXPECT_EQ(screen.at(100, 0), 0x6E6450u) << "index 100: (110, 100, 80)";
  EXPECT_EQ(screen.at(250, 0), 0xFFFAE6u) << "index 250: (255, 250, 230)";
  EXPECT_EQ(screen.at(255, 0), 0xFFFFEBu) << "index 255: (255, 255, 235)";

  Press("Return");
  EXPECT_TRUE(Shows(kPictureA, {}));
}

// Up and Down move all three offsets, keeping the differences between them.
TEST_F(Keys, UpAndDownMoveAllThreeChannels) {
  Press("Insert", 3);
  Press("Next", 2);
  ASSERT_TRUE(Shows(kPictureA, {3, 0, -2}));
  Press("Up", 2);
  ASSERT_TRUE(Shows(kPictureA, {5, 2, 0}));
  Press("Down", 3);
  ASSERT_TRUE(Shows(kPictureA, {2, -1, -3}));
  Press("Return");
  EXPECT_TRUE(Shows(kPictureA, {}));
}

// Keys are handled in the order pressed, so once a key that does count shows
// its one step, the keys before it are known to have done nothing.
TEST_F(Keys, KeysOutsideTheTableChangeNothing) {
  Press("Home", 2);
  ASSERT_TRUE(Shows(kPictureA, {0, 2, 0}));
  for (const char* key : {"Left", "Right", "space", "a", "KP_Add", "F1", "Tab"}) Press(key);
  Press("Insert");
  EXPECT_TRUE(Shows(kPictureA, {1, 2, 0}));
}

// The range step: an offset that reaches 255 stays there, and one pushed down
// to -255 turns into 255. One step back from 255 then shows 254.
// The step runs once a frame, after the keys that frame took, so the keys
// up to a check must have been taken before the next key is pressed: Home
// after the Inserts shows when they all have been.
TEST_F(Keys, AnOffsetStopsAt255AndOnePushedDownToMinus255FlipsTo255) {
  Press("Insert", 254);
  ASSERT_TRUE(Shows(kPictureA, {254, 0, 0}));
  Press("Insert", 4);
  Press("Home");
  ASSERT_TRUE(Shows(kPictureA, {255, 1, 0}));
  Press("Delete");
  ASSERT_TRUE(Shows(kPictureA, {254, 1, 0})) << "the offset went past 255";

  Press("Return");
  Press("Next", 254);
  ASSERT_TRUE(Shows(kPictureA, {0, 0, -254}));
  Press("Next");
  ASSERT_TRUE(Shows(kPictureA, {0, 0, 255})) << "-255 should have become 255";
  Press("Next");
  EXPECT_TRUE(Shows(kPictureA, {0, 0, 254}));
}

}  // namespace
}  // namespace huevane::e2e

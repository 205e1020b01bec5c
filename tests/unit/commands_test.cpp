// The keyboard and mouse commands.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/constants.h"
#include "tests/unit/program_fixture.h"

namespace huevane {
namespace {

using namespace platform;
using testing::ProgramRun;

using Offsets = std::tuple<std::int16_t, std::int16_t, std::int16_t>;

// Red, green, blue in that order, so a whole triple compares in one EXPECT_EQ and lines up with
// the expected values written in the tests.
Offsets OffsetsOf(const Form1& form) {
  const ProgramState& s = form.state();
  return {s.redOffset, s.greenOffset, s.blueOffset};
}

// One key press on its own: the offsets set beforehand and those the handler must leave, both as
// red, green, blue.
struct KeyCase {
  std::int16_t code;
  Offsets before;
  Offsets after;
};

// At the 16-bit limits each offset stops by itself instead of wrapping, so Up and Down can lose
// the difference between two colours there: 32767 and 32766 both end at 32767 after Up.
const KeyCase kKeyCases[] = {
    {VK_PRIOR, {1, 2, 3}, {1, 2, 4}},
    {VK_NEXT, {1, 2, 3}, {1, 2, 2}},
    {VK_END, {1, 2, 3}, {1, 1, 3}},
    {VK_HOME, {1, 2, 3}, {1, 3, 3}},
    {VK_INSERT, {1, 2, 3}, {2, 2, 3}},
    {VK_DELETE, {1, 2, 3}, {0, 2, 3}},
    // Up and Down keep the differences between the three.
    {VK_UP, {-7, 0, 250}, {-6, 1, 251}},
    {VK_DOWN, {-7, 0, 250}, {-8, -1, 249}},
    {VK_RETURN, {-7, 100, 250}, {0, 0, 0}},
    // No bound in the handler itself, short of the 16-bit range.
    {VK_INSERT, {300, 0, 0}, {301, 0, 0}},
    {VK_UP, {32767, 32766, -32768}, {32767, 32767, -32767}},
    {VK_DOWN, {-32768, 0, 32767}, {-32768, -1, 32766}},
    // Keys outside the table change nothing.
    {VK_LEFT, {1, 2, 3}, {1, 2, 3}},
    {VK_RIGHT, {1, 2, 3}, {1, 2, 3}},
    {VK_SPACE, {1, 2, 3}, {1, 2, 3}},
    {'A', {1, 2, 3}, {1, 2, 3}},
    {VK_TAB, {1, 2, 3}, {1, 2, 3}},
    {0, {1, 2, 3}, {1, 2, 3}},
    {-1, {1, 2, 3}, {1, 2, 3}},
};

TEST(KeyDown, EveryKeyWithEveryShiftStateMovesTheOffsetsAsTheTableSays) {
  for (const KeyCase& c : kKeyCases) {
    // The elements of a braced list must share one type for the loop to deduce it; or-ing the
    // masks promotes to int, hence the cast back.
    for (std::int16_t shift : {std::int16_t{0}, kShiftMask, kCtrlMask, kAltMask,
                               static_cast<std::int16_t>(kShiftMask | kCtrlMask | kAltMask)}) {
      // A new program for each combination, so neither offsets nor recorded calls carry over from
      // the one before.
      ProgramRun run;
      ProgramState& s = run.form.state();
      std::tie(s.redOffset, s.greenOffset, s.blueOffset) = c.before;
      // Called directly, without a frame pass, so the range step cannot alter the result: 301
      // stays 301.
      run.form.KeyDown(c.code, shift);
      EXPECT_EQ(OffsetsOf(run.form), c.after) << "key " << c.code << " shift " << shift;
      // The handler only changes state; the palette follows on a later pass.
      EXPECT_TRUE(run.platform.calls.empty()) << "key " << c.code;
    }
  }
}

TEST(KeyDown, SeveralKeysInOneYieldEachApplyTheirStep) {
  ProgramRun run;
  // From zero: two Inserts make red 2, Next makes blue -1, then Up adds one to each, giving 3, 1,
  // 0.
  run.AfterNextFrame(
      {fake::Key{VK_INSERT}, fake::Key{VK_INSERT}, fake::Key{VK_NEXT}, fake::Key{VK_UP}});
  run.EndAfterFrames(1);
  run.Run();
  EXPECT_EQ(OffsetsOf(run.form), Offsets(3, 1, 0));
  // The pass after the yield built its palette from them.
  ASSERT_TRUE(run.platform.screenPalette.has_value());
  EXPECT_EQ((*run.platform.screenPalette)[100], (PaletteEntry{103, 101, 100, 0}));
}

TEST(KeyDown, EnterResetsToTheGreyRampOnTheNextPass) {
  ProgramRun run;
  // Leaves 2, 1, 1 for the second pass, so Enter has something to reset.
  run.AfterNextFrame({fake::Key{VK_UP}, fake::Key{VK_INSERT}});
  run.AfterNextFrame({fake::Key{VK_RETURN}});
  run.EndAfterFrames(1);
  run.Run();
  ASSERT_EQ(run.platform.flips, 3);
  for (int i = 0; i < 256; ++i) {
    const auto level = static_cast<std::uint8_t>(i);
    EXPECT_EQ((*run.platform.screenPalette)[std::size_t(i)],
              (PaletteEntry{level, level, level, 0}));
  }
}

TEST(KeyDown, RunawayOffsetsSettleAt255ThroughTheRangeStep) {
  ProgramRun run;
  // Starts one step short of the limit on either side; the keys in the next yield take red to 255
  // and blue to -255.
  run.AfterNextFrame({std::function<void()>([&] {
    run.form.state().redOffset = 254;
    run.form.state().blueOffset = -254;
  })});
  run.AfterNextFrame({fake::Key{VK_INSERT}, fake::Key{VK_NEXT}});
  run.EndAfterFrames(1);
  run.Run();
  // 255 becomes -255 and then 255; -255 becomes 255.
  EXPECT_EQ(OffsetsOf(run.form), Offsets(255, 0, 255));
  // Entry 0 has grey level 0, so it shows the offsets themselves.
  EXPECT_EQ((*run.platform.screenPalette)[0], (PaletteEntry{255, 0, 255, 0}));
}

class EndCommand : public ::testing::TestWithParam<fake::Event> {};

TEST_P(EndCommand, RestoresTheDisplayModeAndEndsWithStatusZero) {
  ProgramRun run;
  // A frame without events first, so the command arrives after the second flip.
  run.AfterNextFrame({});
  run.AfterNextFrame({GetParam()});
  EXPECT_EQ(run.Run(), 0);
  const auto& calls = run.platform.calls;
  // Stops here if the list is too short, as the iterator arithmetic below would leave it.
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
            (std::vector<std::string>{"RestoreDisplayMode()", "SetCooperativeLevel(hwnd, 8)",
                                      "EndProcess(0)"}));
  EXPECT_EQ(run.errors.str(), "");
  EXPECT_EQ(run.platform.flips, 2);
}

INSTANTIATE_TEST_SUITE_P(EscapeClickAndClose, EndCommand,
                         ::testing::Values(fake::Event{fake::Key{VK_ESCAPE}},
                                           fake::Event{fake::Key{VK_ESCAPE, kShiftMask}},
                                           fake::Event{fake::Click{}}, fake::Event{fake::Close{}}));

TEST(KeyDown, EscapeEndsFromWithinTheYieldAndNoLaterHandlerRuns) {
  ProgramRun run;
  // Insert and the click wait behind Escape in the same yield, so they would run if ending did not
  // cut the yield short.
  run.AfterNextFrame({fake::Key{VK_ESCAPE}, fake::Key{VK_INSERT}, fake::Click{}});
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.platform.calls.back(), "EndProcess(0)");
  // 45 is the code of VK_INSERT.
  EXPECT_EQ(run.platform.Count("  KeyDown(45"), 0);
  EXPECT_EQ(OffsetsOf(run.form), Offsets(0, 0, 0));
}

}  // namespace
}  // namespace huevane

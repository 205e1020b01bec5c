/*
 * Checks how colour offsets are kept in bounds, against expected values written out as literals.
 * RangeStep changes three offsets in place through its reference arguments and turns a value
 * outside -254 to 255 into 255, while StepOffset returns its argument moved by one and holds at
 * the 16-bit ends.
 */
#include "app/offsets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

namespace huevane {
namespace {

TEST(RangeStep, SettlesEveryRunawayOffsetAt255AndLeavesTheRestAlone) {
  struct Case {
    std::int16_t before, after;
  };
  // The kept range is lopsided: -254 stays but -255 becomes +255, so a far negative offset flips
  // sign instead of stopping at its own end.
  const Case cases[] = {{-32768, 255}, {-1000, 255}, {-256, 255}, {-255, 255}, {-254, -254},
                        {-1, -1},      {0, 0},       {1, 1},      {254, 254},  {255, 255},
                        {256, 255},    {1000, 255},  {32767, 255}};
  for (const Case& c : cases) {
    // Each channel on its own, with the other two holding other values.
    std::int16_t red = c.before, green = 10, blue = -300;
    RangeStep(red, green, blue);
    EXPECT_EQ(std::tie(red, green, blue),
              std::make_tuple(c.after, std::int16_t{10}, std::int16_t{255}))
        << "red " << c.before;
    red = 0, green = c.before, blue = 500;
    RangeStep(red, green, blue);
    EXPECT_EQ(std::tie(red, green, blue),
              std::make_tuple(std::int16_t{0}, c.after, std::int16_t{255}))
        << "green " << c.before;
    red = -254, green = 254, blue = c.before;
    RangeStep(red, green, blue);
    EXPECT_EQ(std::tie(red, green, blue),
              std::make_tuple(std::int16_t{-254}, std::int16_t{254}, c.after))
        << "blue " << c.before;
  }
}

TEST(StepOffset, MovesByOneAndStopsAtTheEndsOfThe16BitRange) {
  EXPECT_EQ(StepOffset(5, +1), 6);
  EXPECT_EQ(StepOffset(5, -1), 4);
  EXPECT_EQ(StepOffset(-1, +1), 0);
  // Holding at 32767 keeps a further step from wrapping to -32768.
  EXPECT_EQ(StepOffset(32767, +1), 32767);
  EXPECT_EQ(StepOffset(32766, +1), 32767);
  EXPECT_EQ(StepOffset(-32768, -1), -32768);
  EXPECT_EQ(StepOffset(-32767, -1), -32768);
}

}  // namespace
}  // namespace huevane

/*
 * Checks the arithmetic that leads from pixel bits to a grey byte. Channel takes a masked field
 * out of a pixel, ScaleToByte stretches a value from 0..max to 0..255, and Luma mixes three bytes
 * into one level. The expected bytes are exact, so a change of rounding shows up.
 */
#include "platform/bmp/grey.h"

#include <gtest/gtest.h>

namespace huevane::platform::bmp {
namespace {

TEST(Luma, KeepsEveryGreyLevel) {
  for (unsigned g = 0; g < 256; ++g) {
    const auto v = static_cast<std::uint8_t>(g);
    EXPECT_EQ(Luma(v, v, v), v) << g;
  }
}

// Yellow gives 226, the sum of 77 for red and 149 for green.
TEST(Luma, WeighsPrimariesLikeTheEye) {
  EXPECT_EQ(Luma(255, 0, 0), 77);
  EXPECT_EQ(Luma(0, 255, 0), 149);
  EXPECT_EQ(Luma(0, 0, 255), 29);
  EXPECT_EQ(Luma(255, 255, 0), 226);
  EXPECT_EQ(Luma(0, 0, 0), 0);
}

TEST(ScaleToByte, RoundsToNearestAndReachesTheEnds) {
  struct Case {
    std::uint32_t value, max;
    std::uint8_t expected;
  };
  // 16/31 of 255 is 131.6 and becomes 132, while 0x7FFFFFFF/0xFFFFFFFF falls just under 127.5 and
  // stays 127. A max of 0 gives 0 instead of dividing by zero.
  for (const Case& c :
       {Case{0, 31, 0}, Case{31, 31, 255}, Case{1, 31, 8}, Case{16, 31, 132}, Case{32, 63, 130},
        Case{1, 1, 255}, Case{512, 1023, 128}, Case{0xFFFFFFFF, 0xFFFFFFFF, 255},
        Case{0x7FFFFFFF, 0xFFFFFFFF, 127}, Case{5, 0, 0}}) {
    EXPECT_EQ(ScaleToByte(c.value, c.max), c.expected) << c.value << "/" << c.max;
  }
}

TEST(Channel, ReadsItsBitsWhereverTheMaskSits) {
  struct Case {
    std::uint32_t mask, pixel;
    std::uint8_t expected;
  };
  for (const Case& c : {
           Case{0x7C00, 0x7C00, 255},          // 5-bit red of 5-5-5
           Case{0x7C00, 0x03FF, 0},            // other channels ignored
           Case{0x07E0, 0x0400, 130},          // 6-bit green, 32/63
           Case{0xFF000000, 0x80000000, 128},  // top byte
           Case{0x00000FF0, 0x00000110, 17},   // byte on a nibble boundary
           Case{0x3FF00000, 0x20000000, 128},  // 10 bits: wider than the table
           Case{0x0000000F, 0xFFFFFFF8, 136},  // 4 bits
           Case{0x00000005, 0x00000005, 255},  // scattered bits stay within range
           Case{0, 0xFFFFFFFF, 0},             // no channel at all
       }) {
    EXPECT_EQ(Channel(c.mask)(c.pixel), c.expected) << std::hex << c.mask << " " << c.pixel;
  }
}

}  // namespace
}  // namespace huevane::platform::bmp

/*
 * Checks the two builders that fill a 256-entry palette table in place. A channel of entry i is i
 * plus that channel's offset, clamped to 0 to 255, with the flags at zero, so zero offsets
 * reproduce the grey ramp. The sum itself must fit in 16 signed bits; a larger one throws
 * platform::Failure instead of saturating.
 */
#include "palette/palette_build.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/constants.h"
#include "platform/failure.h"

namespace huevane {
namespace {

using platform::PaletteEntry;
using platform::PaletteTable;

// Starts from a zeroed table on each call, so no result depends on an earlier build. A Failure
// from the builder passes through to the caller.
PaletteTable Shifted(std::int16_t red, std::int16_t green, std::int16_t blue) {
  PaletteTable table{};
  BuildShiftedPalette(table, red, green, blue);
  return table;
}

TEST(PaletteBuild, GreyRampMapsEachIndexToItsGreyLevel) {
  PaletteTable table{};
  BuildGreyRamp(table);
  for (int i = 0; i < 256; ++i) {
    const auto level = static_cast<std::uint8_t>(i);
    EXPECT_EQ(table[std::size_t(i)], (PaletteEntry{level, level, level, 0})) << "entry " << i;
  }
}

TEST(PaletteBuild, ZeroOffsetsGiveTheGreyRamp) {
  PaletteTable ramp{};
  BuildGreyRamp(ramp);
  EXPECT_EQ(Shifted(0, 0, 0), ramp);
}

struct EntryCase {
  std::int16_t red, green, blue;
  int index;
  PaletteEntry expected;
};

class PaletteEntries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(PaletteEntries, ChannelIsIndexPlusOffsetClamped) {
  const EntryCase& c = GetParam();
  EXPECT_EQ(Shifted(c.red, c.green, c.blue)[std::size_t(c.index)], c.expected);
}

// Traced for entry 250: red 250 + 10 is 260 and clamps to 255, blue 250 - 20 is 230 and stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteEntries,
    ::testing::Values(
        // The worked example: red +10, blue -20.
        EntryCase{10, 0, -20, 0, {10, 0, 0, 0}}, EntryCase{10, 0, -20, 100, {110, 100, 80, 0}},
        EntryCase{10, 0, -20, 250, {255, 250, 230, 0}},
        EntryCase{10, 0, -20, 255, {255, 255, 235, 0}},
        // A raised channel saturates at the top; a lowered one at the bottom.
        EntryCase{1, 0, 0, 254, {255, 254, 254, 0}}, EntryCase{1, 0, 0, 255, {255, 255, 255, 0}},
        EntryCase{0, 0, 0, 255, {255, 255, 255, 0}}, EntryCase{-1, -1, -1, 0, {0, 0, 0, 0}},
        EntryCase{-1, -1, -1, 1, {0, 0, 0, 0}}, EntryCase{0, -5, 0, 3, {3, 0, 3, 0}},
        // Offsets at and beyond +-255 fill or empty the whole channel.
        EntryCase{255, 0, -255, 0, {255, 0, 0, 0}}, EntryCase{255, 0, -255, 255, {255, 255, 0, 0}},
        EntryCase{-254, 0, 254, 255, {1, 255, 255, 0}},
        EntryCase{1000, -1000, 0, 128, {255, 0, 128, 0}},
        EntryCase{32512, -32768, 0, 255, {255, 0, 255, 0}}));

// These offsets saturate even at the far index: 0 + 255 is already 255, and 255 - 255 is down to
// 0.
TEST(PaletteBuild, FullChannelsAtTheEndsOfTheOffsetRange) {
  const PaletteTable table = Shifted(255, -255, 300);
  for (const PaletteEntry& e : table) {
    EXPECT_EQ(e.peRed, 255);
    EXPECT_EQ(e.peGreen, 0);
    EXPECT_EQ(e.peBlue, 255);
  }
}

TEST(PaletteBuild, FlagsStayZeroOverManyRebuilds) {
  PaletteTable table{};
  // The same table goes through 17 rebuilds, r running from -300 to 292, so flag bits that built
  // up from one pass to the next could show at the end; a fresh table each time would hide them.
  for (int r = -300; r <= 300; r += 37) {
    BuildShiftedPalette(table, static_cast<std::int16_t>(r), static_cast<std::int16_t>(-r), 7);
  }
  BuildGreyRamp(table);
  for (const PaletteEntry& e : table) EXPECT_EQ(e.peFlags, 0);
}

TEST(PaletteBuild, SumBeyondTheSigned16BitRangeIsAnOverflowFailure) {
  // 255 + 32512 is the largest sum that fits.
  EXPECT_NO_THROW(Shifted(32512, 32512, 32512));
  for (std::int16_t big : {std::int16_t{32513}, std::numeric_limits<std::int16_t>::max()}) {
    for (int channel = 0; channel < 3; ++channel) {
      // 32513 + 255 is 32768, one past the top, so a throw is due whichever channel holds it;
      // ADD_FAILURE is reached only if the call returns.
      try {
        Shifted(channel == 0 ? big : 0, channel == 1 ? big : 0, channel == 2 ? big : 0);
        ADD_FAILURE() << "no failure for offset " << big << " on channel " << channel;
      } catch (const platform::Failure& failure) {
        EXPECT_EQ(failure.status(), platform::status::kOverflow);
        EXPECT_EQ(failure.operation(), "ModifyPalette");
        EXPECT_NE(failure.reason().find("overflow"), std::string::npos) << failure.reason();
      }
    }
  }
}

}  // namespace
}  // namespace huevane

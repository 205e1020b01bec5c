// The generator's building blocks, on small inputs where a fault shows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "assets/generator/bmp_file.h"
#include "assets/generator/ico_file.h"
#include "assets/generator/noise.h"
#include "assets/generator/shade.h"
#include "assets/icon_rows.h"
#include "tests/assets/file_bytes.h"

namespace huevane::assets::test {
namespace {

TEST(OrderedDither, EachTileHoldsEveryRankOnce) {
  std::array<int, 64> seen{};
  for (std::uint32_t y = 0; y < 8; ++y) {
    for (std::uint32_t x = 0; x < 8; ++x) {
      const int rank = BayerRank(x, y);
      ASSERT_GE(rank, 0);
      ASSERT_LT(rank, 64);
      ++seen[static_cast<std::size_t>(rank)];
      EXPECT_EQ(BayerRank(x + 8, y + 16), rank) << "the pattern repeats every 8 pixels";
    }
  }
  // 64 pixels and 64 possible ranks: a count of one everywhere means no threshold is missing or
  // repeated.
  for (int n : seen) EXPECT_EQ(n, 1);
  // Neighbours differ widely, so the pattern reads as an even texture.
  EXPECT_EQ(std::abs(BayerRank(0, 0) - BayerRank(1, 1)), 16);
}

TEST(OrderedDither, TileAverageKeepsTheLevel) {
  struct Case {
    double level;
    double mean;  // of the 64 dithered values in a tile
  };
  // Levels outside 0 to 1 must clamp to black or white. Fractions must survive as a mix: 100.25
  // averages out when 16 of the 64 pixels are 101 and 48 are 100.
  for (const Case c : {Case{0.0, 0.0},
                       {1.0, 255.0},
                       {-0.3, 0.0},
                       {1.4, 255.0},
                       {100.0 / 255, 100.0},
                       {100.5 / 255, 100.5},
                       {100.25 / 255, 100.25},
                       {254.9 / 255, 254.9},
                       {0.2 / 255, 0.2}}) {
    double sum = 0;
    for (std::uint32_t y = 0; y < 8; ++y) {
      for (std::uint32_t x = 0; x < 8; ++x) sum += DitheredLevel(c.level, x, y);
    }
    // A mean of 64 whole numbers moves in steps of 1/64, so 254.9 cannot be met exactly: 57 or 58
    // white pixels among 254s come nearest. The tiny extra term covers floating-point rounding.
    EXPECT_NEAR(sum / 64, c.mean, 1.0 / 64 + 1e-9) << "level " << c.level * 255;
  }
}

TEST(GradientNoise, VanishesOnTheLatticeAndStaysInBounds) {
  double lowest = 0, highest = 0;
  for (int i = -40; i <= 40; ++i) {
    for (int j = -40; j <= 40; ++j) {
      EXPECT_EQ(GradientNoise(i, j, 5), 0.0);
      // The uneven steps land at varied places inside the cells, on both sides of zero;
      // whole-number points would all give 0.
      const double n = GradientNoise(i * 0.37 + 0.1, j * 0.29 + 0.05, 5);
      lowest = std::min(lowest, n);
      highest = std::max(highest, n);
    }
  }
  EXPECT_GT(lowest, -1.0);
  EXPECT_LT(highest, 1.0);
  EXPECT_LT(lowest, -0.3) << "too flat to shape anything";
  EXPECT_GT(highest, 0.3) << "too flat to shape anything";
  // Compared at a cell's centre, because on the lattice every seed gives 0.
  EXPECT_NE(GradientNoise(0.5, 0.5, 5), GradientNoise(0.5, 0.5, 6)) << "the seed is ignored";
}

TEST(GreyBmp, PadsOddRowsAndStoresThemBottomUp) {
  const GreyImage image{3, 2, {1, 2, 3, 4, 5, 6}};
  const Bytes file = EncodeGreyBmp(image);
  constexpr std::size_t kPixels = 14 + 40 + 1024;
  // Each 3-pixel row is padded to 4 bytes, so the file is 1078 + 8 = 1086 bytes.
  ASSERT_EQ(file.size(), kPixels + 2 * 4);
  EXPECT_EQ(U32(file, 2), file.size());
  EXPECT_EQ(U32(file, 10), kPixels);
  EXPECT_EQ(U32(file, 18), 3u);
  EXPECT_EQ(U32(file, 22), 2u);
  EXPECT_EQ(U32(file, 34), 8u);
  const Bytes pixels(file.begin() + kPixels, file.end());
  // The lower row, 4 5 6, comes first, and each row ends in one zero byte of padding.
  EXPECT_EQ(pixels, (Bytes{4, 5, 6, 0, 1, 2, 3, 0}));
}

TEST(GreyBmp, RefusesPixelsThatDoNotFillTheSize) {
  EXPECT_THROW(EncodeGreyBmp(GreyImage{3, 2, {1, 2, 3}}), std::invalid_argument);
}

TEST(IcoFile, PacksOddWidthsIntoPaddedNibbleAndMaskRows) {
  std::array<IconColour, 16> palette{};
  palette[1] = {10, 20, 30};
  // Three by three, top row first: 0 marks the transparent pixels.
  const std::array<std::uint8_t, 9> pixels{1, 0, 2, 0, 15, 0, 3, 4, 0};
  const std::array<IconImage, 1> images{{{3, pixels.data()}}};
  const Bytes file = EncodeIco(palette, images);

  // The 6-byte directory header and one 16-byte entry put the image at byte 22.
  constexpr std::size_t kImage = 6 + 16;
  // Info header, 16 palette entries, then three colour rows and three mask rows of 4 bytes each:
  // 150 bytes in all.
  ASSERT_EQ(file.size(), kImage + 40 + 64 + 3 * 4 + 3 * 4);
  EXPECT_EQ(U32(file, 6 + 8), file.size() - kImage);
  EXPECT_EQ(U32(file, kImage + 8), 6u) << "height counts colour and mask rows";
  // Entry 1 starts 4 bytes into the palette, and its first byte is the blue value, 30.
  EXPECT_EQ(file[kImage + 40 + 4], 30) << "palette entries are blue, green, red";
  const Bytes colours(file.begin() + kImage + 104, file.begin() + kImage + 116);
  // Bottom row first, left pixel in the high nibble: 3 4 0 becomes 34 00, then 0 15 0 becomes 0F
  // 00, then 1 0 2 becomes 10 20. Two zero bytes pad each row to 4.
  EXPECT_EQ(colours, (Bytes{0x34, 0x00, 0, 0, 0x0F, 0x00, 0, 0, 0x10, 0x20, 0, 0}));
  const Bytes mask(file.begin() + kImage + 116, file.end());
  // A set bit marks a transparent pixel, starting from the highest bit. The bottom row 3 4 0 gives
  // 001, or 0x20; the middle one gives 101, or 0xA0; the top one gives 010, or 0x40.
  EXPECT_EQ(mask, (Bytes{0x20, 0, 0, 0, 0xA0, 0, 0, 0, 0x40, 0, 0, 0}));
}

TEST(IcoFile, RefusesIndicesAndSizesItCannotStore) {
  const std::array<IconColour, 16> palette{};
  // A nibble holds 0 to 15, so 16 is the first index that cannot be stored.
  const std::array<std::uint8_t, 1> beyond{16};
  EXPECT_THROW(EncodeIco(palette, std::array<IconImage, 1>{{{1, beyond.data()}}}),
               std::invalid_argument);
  // Only one pixel backs this 256-wide image, so the refusal must come before the encoder reads
  // beyond it.
  EXPECT_THROW(EncodeIco(palette, std::array<IconImage, 1>{{{256, beyond.data()}}}),
               std::invalid_argument);
}

TEST(IconRows, UnpackDigitsAndDotsRowByRow) {
  // Evaluated by the compiler, which also proves the function usable in constant expressions. A
  // dot gives index 0, and the upper row comes first.
  static_assert(UnpackIconRows(IconRows<2>{".f", "9a"}) ==
                std::array<std::uint8_t, 4>{0, 15, 9, 10});
  // At run time a malformed row throws; in the generated source it stops the build.
  EXPECT_THROW(UnpackIconRows(IconRows<2>{".f", "9"}), std::logic_error);
  // The first letter past the hexadecimal digits is refused, and so is the capital A below: only
  // lower-case letters count as digits.
  EXPECT_THROW(UnpackIconRows(IconRows<2>{".f", "9g"}), std::logic_error);
  EXPECT_THROW(UnpackIconRows(IconRows<2>{".f", "9A"}), std::logic_error);
}

}  // namespace
}  // namespace huevane::assets::test

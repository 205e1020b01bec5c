#include "platform/sdl/frame_convert.h"

#include <gtest/gtest.h>

#include <numeric>

namespace huevane::platform::sdl {
namespace {

TEST(FitFrame, LargestAspectCorrectSizeCentred) {
  struct Case {
    int sw, sh, ow, oh;
    int left, top, width, height;
  };
  const Case cases[] = {
      {640, 480, 640, 480, 0, 0, 640, 480},        // the mode itself
      {640, 480, 1024, 768, 0, 0, 1024, 768},      // 1.6 times, no bars
      {640, 480, 1920, 1080, 240, 0, 1440, 1080},  // bars left and right
      {640, 480, 1280, 1024, 0, 32, 1280, 960},    // bars above and below
      {640, 480, 1366, 768, 171, 0, 1024, 768},    // an odd margin rounds down on the left
      {640, 480, 320, 240, 0, 0, 320, 240},        // smaller than the mode
      {320, 200, 640, 480, 0, 40, 640, 400},      {1, 1, 3, 2, 0, 0, 2, 2},
  };
  for (const auto& c : cases) {
    const FrameLayout l = FitFrame(c.sw, c.sh, c.ow, c.oh);
    SCOPED_TRACE(::testing::Message() << c.sw << "x" << c.sh << " on " << c.ow << "x" << c.oh);
    EXPECT_EQ(l.left, c.left);
    EXPECT_EQ(l.top, c.top);
    EXPECT_EQ(l.width, c.width);
    EXPECT_EQ(l.height, c.height);
    EXPECT_EQ(l.columns.size(), static_cast<std::size_t>(c.width));
    EXPECT_EQ(l.rows.size(), static_cast<std::size_t>(c.height));
  }
}

TEST(FitFrame, NearestNeighbourColumnsFor640On1024) {
  const FrameLayout l = FitFrame(640, 480, 1024, 768);
  // Every 5 source columns become 8 output columns: 2, 1, 2, 1, 2.
  const std::vector<std::uint32_t> first(l.columns.begin(), l.columns.begin() + 16);
  EXPECT_EQ(first, (std::vector<std::uint32_t>{0, 0, 1, 2, 2, 3, 4, 4, 5, 5, 6, 7, 7, 8, 9, 9}));
  EXPECT_EQ(l.columns.back(), 639u);
  EXPECT_EQ(l.rows.back(), 479u);
  // The pattern holds over the whole width and height: blocks of 5 source
  // pixels land exactly on blocks of 8 output pixels.
  for (std::size_t x = 0; x < l.columns.size(); ++x) {
    EXPECT_EQ(l.columns[x] / 5, x / 8) << "column " << x;
  }
  for (std::size_t y = 0; y < l.rows.size(); ++y) EXPECT_EQ(l.rows[y] / 5, y / 8) << "row " << y;
}

TEST(FitFrame, IntegerScalesRepeatEachPixelExactly) {
  const FrameLayout l = FitFrame(640, 480, 1920, 1440);
  for (std::size_t x = 0; x < l.columns.size(); ++x) ASSERT_EQ(l.columns[x], x / 3);
  const FrameLayout down = FitFrame(640, 480, 320, 240);
  // Halving takes one of the two columns each output pixel covers.
  for (std::size_t x = 0; x < down.columns.size(); ++x) ASSERT_EQ(down.columns[x] / 2, x);
}

class ConvertFrameTest : public ::testing::Test {
 protected:
  ConvertFrameTest() {
    for (std::size_t i = 0; i < colours.size(); ++i)
      colours[i] = 0x100u + static_cast<std::uint32_t>(i);
  }
  // Converts into an output whose rows have two spare pixels of padding.
  std::vector<std::uint32_t> Convert(const FrameLayout& layout,
                                     const std::vector<std::uint8_t>& indices) {
    const auto pitchPixels = static_cast<std::size_t>(layout.outputWidth) + kPadding;
    std::vector<std::uint32_t> out(pitchPixels * static_cast<std::size_t>(layout.outputHeight),
                                   kUntouched);
    ConvertFrame(layout, indices, colours, kBlack, out.data(), pitchPixels * 4);
    return out;
  }
  static constexpr std::size_t kPadding = 2;
  static constexpr std::uint32_t kBlack = 0xB1AC;
  static constexpr std::uint32_t kUntouched = 0xDEAD;
  ColourTable colours{};
};

TEST_F(ConvertFrameTest, ScaledWithBarsAndPaddingKept) {
  // 3x2 source on an 8x4 output: twice the size, one black column each side.
  const std::vector<std::uint8_t> indices = {0, 1, 2, 3, 4, 255};
  const auto out = Convert(FitFrame(3, 2, 8, 4), indices);
  const std::uint32_t B = kBlack, U = kUntouched;
  const std::vector<std::uint32_t> expected = {
      B, 0x100, 0x100, 0x101, 0x101, 0x102, 0x102, B, U, U,  //
      B, 0x100, 0x100, 0x101, 0x101, 0x102, 0x102, B, U, U,  //
      B, 0x103, 0x103, 0x104, 0x104, 0x1FF, 0x1FF, B, U, U,  //
      B, 0x103, 0x103, 0x104, 0x104, 0x1FF, 0x1FF, B, U, U,  //
  };
  EXPECT_EQ(out, expected);
}

TEST_F(ConvertFrameTest, UnscaledIsAPlainLookup) {
  std::vector<std::uint8_t> indices(16 * 3);
  std::iota(indices.begin(), indices.end(), std::uint8_t{200});  // wraps past 255
  const auto out = Convert(FitFrame(16, 3, 16, 3), indices);
  for (std::size_t y = 0; y < 3; ++y) {
    for (std::size_t x = 0; x < 16; ++x) {
      EXPECT_EQ(out[y * (16 + kPadding) + x], colours[indices[y * 16 + x]]) << x << "," << y;
    }
  }
}

TEST_F(ConvertFrameTest, LetterboxRowsAreBlack) {
  // 2x1 on 4x6: twice the size, two black rows above and below.
  const auto out = Convert(FitFrame(2, 1, 4, 6), {7, 9});
  const std::uint32_t B = kBlack, U = kUntouched;
  const std::vector<std::uint32_t> expected = {
      B,     B,     B,     B,     U, U,  //
      B,     B,     B,     B,     U, U,  //
      0x107, 0x107, 0x109, 0x109, U, U,  //
      0x107, 0x107, 0x109, 0x109, U, U,  //
      B,     B,     B,     B,     U, U,  //
      B,     B,     B,     B,     U, U,  //
  };
  EXPECT_EQ(out, expected);
}

TEST_F(ConvertFrameTest, EveryScaleFollowsTheLayoutsColumnAndRowMaps) {
  // The conversion walks runs of repeated pixels; whatever the scale, the
  // result must be what the column and row maps say, pixel for pixel.
  std::vector<std::uint8_t> indices(64 * 48);
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(i * 37);
  const std::pair<int, int> outputs[] = {{102, 77}, {144, 108}, {192, 144}, {320, 240},
                                         {32, 24},  {200, 48},  {65, 49}};
  for (const auto& [w, h] : outputs) {
    const FrameLayout layout = FitFrame(64, 48, w, h);
    const auto out = Convert(layout, indices);
    int wrong = 0;
    for (int y = 0; y < layout.height; ++y) {
      for (int x = 0; x < layout.width; ++x) {
        const auto sx = layout.columns[static_cast<std::size_t>(x)];
        const auto sy = layout.rows[static_cast<std::size_t>(y)];
        const auto at =
            static_cast<std::size_t>(y + layout.top) * (static_cast<std::size_t>(w) + kPadding) +
            static_cast<std::size_t>(x + layout.left);
        wrong += out[at] != colours[indices[sy * 64 + sx]];
      }
    }
    EXPECT_EQ(wrong, 0) << "64x48 on " << w << "x" << h;
    const std::size_t rowEnd = static_cast<std::size_t>(w);
    EXPECT_EQ(out[rowEnd], kUntouched) << "padding written on " << w << "x" << h;
  }
}

TEST_F(ConvertFrameTest, ModeOn1024x768MapsFiveByFiveBlocksOntoEightByEight) {
  // Each 5x5 block of the 640x480 screen has its own index; on 1024x768 each
  // must cover exactly one 8x8 block, nothing bleeding across.
  std::vector<std::uint8_t> indices(640 * 480);
  for (std::size_t y = 0; y < 480; ++y) {
    for (std::size_t x = 0; x < 640; ++x) {
      indices[y * 640 + x] = static_cast<std::uint8_t>((x / 5) * 7 + (y / 5) * 3);
    }
  }
  const auto out = Convert(FitFrame(640, 480, 1024, 768), indices);
  std::size_t wrong = 0;
  for (std::size_t y = 0; y < 768; ++y) {
    for (std::size_t x = 0; x < 1024; ++x) {
      const auto expected = colours[static_cast<std::uint8_t>((x / 8) * 7 + (y / 8) * 3)];
      wrong += out[y * (1024 + kPadding) + x] != expected;
    }
  }
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
}  // namespace huevane::platform::sdl

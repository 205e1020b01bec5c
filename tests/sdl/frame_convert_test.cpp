#include "platform/sdl/frame_convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>
#include <string>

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
  // Converts into an output whose rows have three spare pixels of padding,
  // so that rows start at every alignment.
  std::vector<std::uint32_t> Convert(const FrameLayout& layout,
                                     const std::vector<std::uint8_t>& indices) {
    const auto pitchPixels = static_cast<std::size_t>(layout.outputWidth) + kPadding;
    std::vector<std::uint32_t> out(pitchPixels * static_cast<std::size_t>(layout.outputHeight),
                                   kUntouched);
    ConvertFrame(layout, indices, colours, kBlack, out.data(), pitchPixels * 4);
    return out;
  }
  std::vector<std::uint32_t> ConvertPictureOnly(const FrameLayout& layout,
                                                const std::vector<std::uint8_t>& indices) {
    const auto pitchPixels = static_cast<std::size_t>(layout.outputWidth) + kPadding;
    std::vector<std::uint32_t> out(pitchPixels * static_cast<std::size_t>(layout.outputHeight),
                                   kUntouched);
    ConvertPicture(layout, indices, colours, out.data(), pitchPixels * 4);
    return out;
  }
  static constexpr std::size_t kPadding = 3;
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
      B, 0x100, 0x100, 0x101, 0x101, 0x102, 0x102, B, U, U, U,  //
      B, 0x100, 0x100, 0x101, 0x101, 0x102, 0x102, B, U, U, U,  //
      B, 0x103, 0x103, 0x104, 0x104, 0x1FF, 0x1FF, B, U, U, U,  //
      B, 0x103, 0x103, 0x104, 0x104, 0x1FF, 0x1FF, B, U, U, U,  //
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
      B,     B,     B,     B,     U, U, U,  //
      B,     B,     B,     B,     U, U, U,  //
      0x107, 0x107, 0x109, 0x109, U, U, U,  //
      0x107, 0x107, 0x109, 0x109, U, U, U,  //
      B,     B,     B,     B,     U, U, U,  //
      B,     B,     B,     B,     U, U, U,  //
  };
  EXPECT_EQ(out, expected);
}

// Nearest neighbour written out plainly: each output pixel of the picture
// rectangle takes the source pixel whose centre is nearest its own; outside
// it, `outside`; the rows' padding untouched.
std::vector<std::uint32_t> Reference(const FrameLayout& l, const std::vector<std::uint8_t>& indices,
                                     const ColourTable& colours, std::uint32_t outside,
                                     std::size_t padding, std::uint32_t untouched) {
  const auto nearest = [](long long i, long long source, long long output) {
    return static_cast<std::size_t>((2 * i + 1) * source / (2 * output));
  };
  std::vector<std::uint32_t> out;
  out.reserve((static_cast<std::size_t>(l.outputWidth) + padding) *
              static_cast<std::size_t>(l.outputHeight));
  for (int y = 0; y < l.outputHeight; ++y) {
    for (int x = 0; x < l.outputWidth; ++x) {
      const int px = x - l.left, py = y - l.top;
      if (px < 0 || px >= l.width || py < 0 || py >= l.height) {
        out.push_back(outside);
        continue;
      }
      const std::size_t sx = nearest(px, l.sourceWidth, l.width);
      const std::size_t sy = nearest(py, l.sourceHeight, l.height);
      out.push_back(colours[indices[sy * static_cast<std::size_t>(l.sourceWidth) + sx]]);
    }
    out.insert(out.end(), padding, untouched);
  }
  return out;
}

// Indices in no pattern, so that a pixel taken from any wrong place shows.
std::vector<std::uint8_t> RandomIndices(std::size_t count) {
  std::vector<std::uint8_t> indices(count);
  std::uint32_t state = 1;
  for (auto& index : indices) {
    state = state * 1103515245u + 12345u;
    index = static_cast<std::uint8_t>(state >> 23);
  }
  return indices;
}

// Where two outputs first differ, for a readable failure.
std::string FirstDifference(const std::vector<std::uint32_t>& got,
                            const std::vector<std::uint32_t>& want, std::size_t pitchPixels) {
  if (got.size() != want.size()) return "sizes differ";
  const auto at = static_cast<std::size_t>(
      std::mismatch(got.begin(), got.end(), want.begin()).first - got.begin());
  if (at == got.size()) return "none";
  std::ostringstream where;
  where << "at x " << at % pitchPixels << ", y " << at / pitchPixels << std::hex << ": 0x"
        << got[at] << " instead of 0x" << want[at];
  return where.str();
}

TEST_F(ConvertFrameTest, EveryScaleMatchesPlainNearestNeighbour) {
  struct Case {
    int sw, sh, ow, oh;
  };
  const Case cases[] = {
      {64, 48, 64, 48},     // one to one
      {64, 48, 102, 77},    // 1.6: runs of 1 and 2
      {64, 48, 144, 108},   // 2.25
      {64, 48, 192, 144},   // 3
      {64, 48, 256, 192},   // 4: exactly one block a column
      {64, 48, 288, 216},   // 4.5: runs of 4 and 5
      {64, 48, 320, 240},   // 5
      {64, 48, 467, 350},   // 7.3
      {64, 48, 832, 624},   // 13: four blocks a column
      {64, 48, 1200, 900},  // 18.75: more blocks than any fixed count
      {37, 23, 200, 130},   // odd sizes, bars above and below
      {37, 23, 301, 99},    // odd sizes, bars left and right
      {3, 2, 700, 467},     // runs of over 200
      {1, 1, 5, 3},         // one pixel
      {64, 48, 200, 48},    // the height decides; the picture unscaled
      {64, 48, 65, 49},     // just above one
      {64, 48, 48, 36},     // 0.75: every fourth column and row skipped
      {64, 48, 32, 24},     // halved
      {64, 48, 19, 14},     // 0.3
      {37, 23, 11, 20},     // shrunk to odd sizes, bars above and below
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sw << "x" << c.sh << " on " << c.ow << "x" << c.oh);
    const FrameLayout layout = FitFrame(c.sw, c.sh, c.ow, c.oh);
    const std::vector<std::uint8_t> source =
        RandomIndices(static_cast<std::size_t>(c.sw) * static_cast<std::size_t>(c.sh));
    const std::size_t pitch = static_cast<std::size_t>(c.ow) + kPadding;
    EXPECT_EQ(
        FirstDifference(Convert(layout, source),
                        Reference(layout, source, colours, kBlack, kPadding, kUntouched), pitch),
        "none");
    EXPECT_EQ(FirstDifference(ConvertPictureOnly(layout, source),
                              Reference(layout, source, colours, kUntouched, kPadding, kUntouched),
                              pitch),
              "none")
        << "the picture only";
  }
}

TEST_F(ConvertFrameTest, TheModeOnDesktopSizes) {
  // The real frame at the sizes the window takes.
  const std::vector<std::uint8_t> indices = RandomIndices(640 * 480);
  const std::pair<int, int> outputs[] = {{1024, 768}, {1920, 1080}, {3840, 2160}, {1366, 768}};
  for (const auto& [w, h] : outputs) {
    SCOPED_TRACE(::testing::Message() << "640x480 on " << w << "x" << h);
    const FrameLayout layout = FitFrame(640, 480, w, h);
    EXPECT_EQ(FirstDifference(Convert(layout, indices),
                              Reference(layout, indices, colours, kBlack, kPadding, kUntouched),
                              static_cast<std::size_t>(w) + kPadding),
              "none");
  }
}

TEST_F(ConvertFrameTest, BarsAreDrawnOutsideThePictureOnly) {
  const std::pair<int, int> outputs[] = {{1920, 1080}, {1280, 1024}, {1024, 768}, {37, 91}};
  for (const auto& [w, h] : outputs) {
    SCOPED_TRACE(::testing::Message() << "640x480 on " << w << "x" << h);
    const FrameLayout layout = FitFrame(640, 480, w, h);
    const std::size_t pitch = static_cast<std::size_t>(w) + kPadding;
    std::vector<std::uint32_t> out(pitch * static_cast<std::size_t>(h), kUntouched);
    DrawBars(layout, kBlack, out.data(), pitch * 4);
    // The reference with the picture all untouched: a source of one index
    // whose colour is the untouched value.
    ColourTable untouched{};
    untouched.fill(kUntouched);
    EXPECT_EQ(FirstDifference(out,
                              Reference(layout, std::vector<std::uint8_t>(640 * 480), untouched,
                                        kBlack, kPadding, kUntouched),
                              pitch),
              "none");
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

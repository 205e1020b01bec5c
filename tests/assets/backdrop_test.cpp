// The two committed pictures: the exact format the program's loader is given,
// and pictures that make use of every grey the palette can tint.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/assets/file_bytes.h"

namespace huevane::assets::test {
namespace {

constexpr std::uint32_t kWidth = 640;
constexpr std::uint32_t kHeight = 480;
// File header, info header and 256 four-byte palette entries: 1078 bytes.
constexpr std::uint32_t kPixelsAt = 14 + 40 + 256 * 4;

// The pixel indices of a committed picture, in file order.
std::vector<std::uint8_t> Pixels(const Bytes& file) {
  return {file.begin() + kPixelsAt, file.end()};
}

class Backdrop : public ::testing::TestWithParam<const char*> {
 protected:
  // Read while the fixture is constructed, so a file that cannot be opened throws before the test
  // body starts.
  Bytes file_ = ReadBytes(Committed(GetParam()));
};

TEST_P(Backdrop, Is640x480EightBitUncompressedBottomUp) {
  // 640 is a multiple of 4, so rows carry no padding: 1078 + 307200 = 308278 bytes. The assertion
  // stops the test before the unchecked indexing below.
  ASSERT_EQ(file_.size(), kPixelsAt + kWidth * kHeight);
  EXPECT_EQ(file_[0], 'B');
  EXPECT_EQ(file_[1], 'M');
  EXPECT_EQ(U32(file_, 2), file_.size());
  EXPECT_EQ(U32(file_, 10), kPixelsAt);
  EXPECT_EQ(U32(file_, 14), 40u);  // BITMAPINFOHEADER
  EXPECT_EQ(U32(file_, 18), kWidth);
  EXPECT_EQ(U32(file_, 22), kHeight);  // positive: bottom-up
  EXPECT_EQ(U16(file_, 26), 1u);
  EXPECT_EQ(U16(file_, 28), 8u);
  EXPECT_EQ(U32(file_, 30), 0u);  // BI_RGB
  EXPECT_EQ(U32(file_, 34), kWidth * kHeight);
  // For 8-bit pictures a colour count of 0 means the full 256, so both spellings are accepted.
  const std::uint32_t colours = U32(file_, 46);
  EXPECT_TRUE(colours == 0 || colours == 256) << colours;
}

TEST_P(Backdrop, PaletteIsTheGreyRamp) {
  ASSERT_GE(file_.size(), kPixelsAt);
  for (std::uint32_t i = 0; i < 256; ++i) {
    // The palette follows 14 + 40 header bytes. Entry 255 starts at 1074; its fourth byte, at
    // 1077, is reserved and not compared.
    const std::size_t at = 54 + 4 * i;
    ASSERT_EQ(file_[at], i) << "blue of entry " << i;
    ASSERT_EQ(file_[at + 1], i) << "green of entry " << i;
    ASSERT_EQ(file_[at + 2], i) << "red of entry " << i;
  }
}

TEST_P(Backdrop, SpansTheWholeGreyRangeWithoutOneToneDominating) {
  std::array<std::uint32_t, 256> count{};
  const auto pixels = Pixels(file_);
  ASSERT_EQ(pixels.size(), kWidth * kHeight);
  for (const std::uint8_t v : pixels) ++count[v];
  EXPECT_GT(count[0], 0u) << "no black";
  EXPECT_GT(count[255], 0u) << "no white";
  const auto levels = std::count_if(count.begin(), count.end(), [](auto n) { return n > 0; });
  // 224 of 256 levels is seven eighths of the range.
  EXPECT_GE(levels, 224) << "too few distinct greys for smooth gradients";
  const auto most = *std::max_element(count.begin(), count.end());
  // With 307200 pixels, the commonest grey must cover fewer than 30720.
  EXPECT_LT(most, pixels.size() / 10) << "one grey covers a tenth of the picture";
}

INSTANTIATE_TEST_SUITE_P(Committed, Backdrop, ::testing::Values("backdrop0.bmp", "backdrop1.bmp"));

TEST(Backdrops, AreTwoClearlyDifferentPictures) {
  const auto first = Pixels(ReadBytes(Committed("backdrop0.bmp")));
  const auto second = Pixels(ReadBytes(Committed("backdrop1.bmp")));
  // The loop indexes both pictures by the first one's size.
  ASSERT_EQ(first.size(), second.size());
  std::uint64_t total = 0, far_apart = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    // The bytes are promoted to int before the subtraction, so a negative difference does not
    // wrap.
    const int difference = std::abs(first[i] - second[i]);
    total += static_cast<std::uint64_t>(difference);
    if (difference > 16) ++far_apart;
  }
  // The division truncates, which does not loosen the bound: a mean of 39.9 becomes 39 and fails.
  EXPECT_GE(total / first.size(), 40u) << "mean difference in grey levels";
  // Cross-multiplied to stay in integers: at least 60 percent, or 184320 of 307200 pixels.
  EXPECT_GE(far_apart * 10, first.size() * 6) << "share of pixels more than 16 levels apart";
}

}  // namespace
}  // namespace huevane::assets::test

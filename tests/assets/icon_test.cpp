// The icon as the program links it, and the committed Windows icon file that
// must show the same two images.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "assets/icon.h"
#include "tests/assets/file_bytes.h"
#include "tests/assets/icon_checks.h"

namespace huevane::assets::test {
namespace {

// Row-major lookup, top row first: on the 32-pixel image, (3, 2) reads index 2 * 32 + 3 = 67.
// Nothing checks the range, so x and y must stay below image.size.
std::uint8_t At(const IconImage& image, int x, int y) {
  return image.indices[static_cast<std::size_t>(y * image.size + x)];
}

// The length comes from the size field alone, so `indices` must point at size * size entries. The
// span borrows the image's data and copies nothing.
std::span<const std::uint8_t> Pixels(const IconImage& image) {
  return {image.indices, static_cast<std::size_t>(image.size * image.size)};
}

class Icon : public ::testing::TestWithParam<const IconImage*> {};

TEST_P(Icon, IsAnOpaqueTileInsideATransparentBorder) {
  EXPECT_TRUE(OpaqueTileInTransparentBorder(GetParam()->size, Pixels(*GetParam())));
}

// Index 0, the transparent border, counts as one of the ten, so at least nine drawn colours are
// needed.
TEST_P(Icon, ShowsManyColours) {
  EXPECT_GE(ColoursUsed(Pixels(*GetParam())), 10u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Icon, ::testing::Values(&kIcon32, &kIcon16),
                         [](const ::testing::TestParamInfo<const IconImage*>& param) {
                           return "Size" + std::to_string(param.param->size);
                         });

// A masked pixel keeps the screen and is then XORed with its colour, so any colour but black would
// tint what lies behind it.
TEST(IconPalette, ZeroIsBlackSoTheMaskAloneMakesItTransparent) {
  EXPECT_EQ(kIconPalette[0].red, 0);
  EXPECT_EQ(kIconPalette[0].green, 0);
  EXPECT_EQ(kIconPalette[0].blue, 0);
  EXPECT_EQ(kIcon32.size, 32);
  EXPECT_EQ(kIcon16.size, 16);
}

// Reads the committed .ico directly, field by field, and compares every image
// with the linked data: palette, colour nibbles and AND mask.
TEST(IconFile, HoldsBothImagesAtFourBitsWithMasks) {
  const Bytes file = ReadBytes(Committed("huevane.ico"));
  // A 6-byte directory header and two 16-byte entries make 38 bytes. The test stops here on a
  // shorter file, because the reads below index straight into it.
  ASSERT_GE(file.size(), 6u + 2 * 16);
  EXPECT_EQ(U16(file, 0), 0u);
  EXPECT_EQ(U16(file, 2), 1u);  // icon
  ASSERT_EQ(U16(file, 4), 2u);

  // First byte not yet accounted for. Each image must start here and then moves it past its own
  // data.
  std::size_t end = 6 + 2 * 16;
  for (const IconImage* image : {&kIcon32, &kIcon16}) {
    SCOPED_TRACE(image->size);
    const auto n = static_cast<std::uint32_t>(image->size);
    const std::size_t entry = image == &kIcon32 ? 6 : 22;
    EXPECT_EQ(file[entry], n);
    EXPECT_EQ(file[entry + 1], n);
    EXPECT_EQ(file[entry + 2], 16);  // colours
    EXPECT_EQ(U16(file, entry + 4), 1u);
    EXPECT_EQ(U16(file, entry + 6), 4u);
    const std::uint32_t bytes = U32(file, entry + 8);
    const std::uint32_t at = U32(file, entry + 12);
    EXPECT_EQ(at, end) << "images are packed in order";
    // Rows are rounded up to whole 32-bit words. For n = 16 a colour row takes 8 bytes, and a mask
    // row takes 4 although its bits fill only 2.
    const std::uint32_t colour_stride = (n * 4 + 31) / 32 * 4;
    const std::uint32_t mask_stride = (n + 31) / 32 * 4;
    // 744 bytes for the 32-pixel image and 296 for the 16-pixel one.
    ASSERT_EQ(bytes, 40 + 16 * 4 + (colour_stride + mask_stride) * n);
    ASSERT_LE(at + bytes, file.size());
    end = at + bytes;

    EXPECT_EQ(U32(file, at), 40u);
    EXPECT_EQ(U32(file, at + 4), n);
    EXPECT_EQ(U32(file, at + 8), 2 * n);  // colour and mask rows together
    EXPECT_EQ(U16(file, at + 12), 1u);
    EXPECT_EQ(U16(file, at + 14), 4u);
    EXPECT_EQ(U32(file, at + 16), 0u);
    for (std::size_t i = 0; i < 16; ++i) {
      const std::size_t quad = at + 40 + 4 * i;
      EXPECT_EQ(file[quad], kIconPalette[i].blue) << "entry " << i;
      EXPECT_EQ(file[quad + 1], kIconPalette[i].green) << "entry " << i;
      EXPECT_EQ(file[quad + 2], kIconPalette[i].red) << "entry " << i;
    }
    const std::size_t colours = at + 40 + 64;
    const std::size_t mask = colours + colour_stride * n;
    for (std::uint32_t y = 0; y < n; ++y) {
      const std::uint32_t row = n - 1 - y;  // bottom-up
      for (std::uint32_t x = 0; x < n; ++x) {
        const std::uint8_t packed = file[colours + row * colour_stride + x / 2];
        const int index = x % 2 == 0 ? packed >> 4 : packed & 0xF;
        // The leftmost pixel is the high bit: x = 9 reads byte 1, shifted right by 6.
        const bool masked = (file[mask + row * mask_stride + x / 8] >> (7 - x % 8) & 1) != 0;
        const int expected = At(*image, static_cast<int>(x), static_cast<int>(y));
        ASSERT_EQ(index, expected) << x << "," << y;
        ASSERT_EQ(masked, expected == 0) << x << "," << y;
      }
    }
  }
  // No bytes may follow the last image.
  EXPECT_EQ(end, file.size());
}

}  // namespace
}  // namespace huevane::assets::test

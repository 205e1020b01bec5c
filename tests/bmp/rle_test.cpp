// Run-length coded pictures, on streams written byte by byte.
#include <gtest/gtest.h>

#include "platform/bmp/picture.h"
#include "tests/bmp/bmp_bytes.h"

namespace huevane::platform::bmp {
namespace {

using fixtures::BmpFields;
using fixtures::Bytes;
using fixtures::MakeBmp;
using Levels = std::vector<std::uint8_t>;

// Entry i is grey 100 + i, so a pixel's level names its index and pixels
// left unwritten (index 0) read as 100.
std::vector<fixtures::Rgb> Palette(unsigned entries) {
  std::vector<fixtures::Rgb> palette;
  for (unsigned i = 0; i < entries; ++i) {
    const auto g = static_cast<std::uint8_t>(100 + i);
    palette.push_back({g, g, g});
  }
  return palette;
}

Bytes Rle8(std::int32_t width, std::int32_t height, Bytes stream) {
  return MakeBmp({.width = width,
                  .height = height,
                  .compression = 1,
                  .palette = Palette(32),
                  .pixels = std::move(stream)});
}

Bytes Rle4(std::int32_t width, std::int32_t height, Bytes stream) {
  return MakeBmp({.width = width,
                  .height = height,
                  .bits = 4,
                  .compression = 2,
                  .palette = Palette(16),
                  .pixels = std::move(stream)});
}

Levels OwnSize(const Bytes& file) {
  return DecodeGrey(file, 0, 0).indices;
}

TEST(RunLength, Rle8RunsLiteralsLineEndsAndDeltas) {
  const Bytes stream = {
      0x01, 0x0A, 0x00, 0x02, 0x02, 0x00,  // bottom: run of 1, delta two right,
      0x01, 0x0B, 0x00, 0x00,              // run of 1, end of line
      0x00, 0x02, 0x01, 0x01,              // delta one right and one up: a row left out
      0x00, 0x03, 0x05, 0x06, 0x07, 0x00,  // literal of 3 and its pad byte
      0x00, 0x01,                          // end of bitmap
  };
  EXPECT_EQ(OwnSize(Rle8(4, 3, stream)), (Levels{100, 105, 106, 107,  //
                                                 100, 100, 100, 100,  //
                                                 110, 100, 100, 111}));
}

TEST(RunLength, Rle4AlternatesNibblesAndPadsLiteralsByBytes) {
  const Bytes stream = {
      0x05, 0x12, 0x00, 0x00,              // bottom: 1 2 1 2 1
      0x00, 0x05, 0x34, 0x56, 0x70, 0x00,  // literal of 5 in 3 bytes, padded
      0x00, 0x00,                          //
      0x00, 0x03, 0x89, 0xA0, 0x02, 0xBC,  // literal of 3 in 2 bytes, no pad; run B C
      0x00, 0x01,                          //
  };
  EXPECT_EQ(OwnSize(Rle4(5, 3, stream)), (Levels{108, 109, 110, 111, 112,  //
                                                 103, 104, 105, 106, 107,  //
                                                 101, 102, 101, 102, 101}));
}

TEST(RunLength, RunsPastTheRightEdgeAreCutNotWrapped) {
  const Bytes stream = {0x05, 0x07, 0x00, 0x00, 0x01, 0x03, 0x00, 0x01};
  EXPECT_EQ(OwnSize(Rle8(2, 2, stream)), (Levels{103, 100, 107, 107}));
  const Bytes literal = {0x00, 0x04, 0x01, 0x02, 0x03, 0x04, 0x00, 0x01};
  EXPECT_EQ(OwnSize(Rle8(2, 2, literal)), (Levels{100, 100, 101, 102}));
}

TEST(RunLength, DeltasPastTheEdgesDropWhatFollows) {
  const Bytes stream = {
      0x01, 0x05,              // bottom row, x 0
      0x00, 0x02, 0xFF, 0x00,  // far past the right edge
      0x01, 0x06,              // dropped
      0x00, 0x02, 0x00, 0x05,  // past the top
      0x02, 0x09,              // never reached
  };
  EXPECT_EQ(OwnSize(Rle8(2, 2, stream)), (Levels{100, 100, 105, 100}));
}

TEST(RunLength, StreamsThatEndEarlyLeaveTheRestUnwritten) {
  EXPECT_EQ(OwnSize(Rle8(3, 2, {0x02, 0x08})), (Levels{100, 100, 100, 108, 108, 100}));
  // A literal claiming 5 indices with 2 left, and a delta missing its offsets.
  EXPECT_EQ(OwnSize(Rle8(3, 2, {0x00, 0x05, 0x01, 0x02})), (Levels{100, 100, 100, 101, 102, 100}));
  EXPECT_EQ(OwnSize(Rle4(3, 2, {0x01, 0x30, 0x00, 0x02, 0x01})),
            (Levels{100, 100, 100, 103, 100, 100}));
  EXPECT_EQ(OwnSize(Rle8(3, 2, {})), Levels(6, 100));
  // A lone byte is no command.
  EXPECT_EQ(OwnSize(Rle8(1, 1, {0x01})), Levels(1, 100));
}

TEST(RunLength, FitsLikeTheSameUncompressedPicture) {
  const Bytes rle = Rle8(4, 3, {0x04, 0x01, 0x00, 0x00, 0x00, 0x04, 0x02, 0x03, 0x04, 0x05,
                                0x00, 0x00, 0x01, 0x06, 0x01, 0x07, 0x02, 0x08, 0x00, 0x01});
  const Bytes plain =
      MakeBmp({.width = 4,
               .height = 3,
               .palette = Palette(32),
               .pixels = fixtures::PackRows({{6, 7, 8, 8}, {2, 3, 4, 5}, {1, 1, 1, 1}}, 8)});
  ASSERT_EQ(OwnSize(rle), OwnSize(plain));
  for (auto [w, h] : {std::pair{8u, 6u}, {2u, 1u}, {3u, 2u}, {640u, 480u}, {1u, 3u}}) {
    EXPECT_EQ(DecodeGrey(rle, w, h).indices, DecodeGrey(plain, w, h).indices) << w << "x" << h;
  }
}

TEST(RunLength, ATinyFileMayDeclareTheLargestPicture) {
  // Output row 479 shows source row 16349, 34 rows above the bottom; output
  // columns 0, 1, 2 show source columns 0, 25, 51.
  const Bytes stream = {0x00, 0x02, 0x00, 34, 26, 0x04, 0x00, 0x01};
  const GreyPicture picture = DecodeGrey(Rle8(16384, 16384, stream), 640, 480);
  ASSERT_EQ(picture.indices.size(), 640u * 480u);
  EXPECT_EQ(picture.indices[479 * 640], 104);
  EXPECT_EQ(picture.indices[479 * 640 + 1], 104);
  EXPECT_EQ(picture.indices[479 * 640 + 2], 100);
  EXPECT_EQ(picture.indices[478 * 640], 100);
}

}  // namespace
}  // namespace huevane::platform::bmp

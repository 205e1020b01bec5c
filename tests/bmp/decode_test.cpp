// Uncompressed pictures and header checks, on files built byte by byte.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/bmp/picture.h"
#include "tests/bmp/bmp_bytes.h"

namespace huevane::platform::bmp {
namespace {

using fixtures::BmpFields;
using fixtures::Bytes;
using fixtures::MakeBmp;
using fixtures::PackRows;
using Rows = std::vector<std::vector<std::uint32_t>>;

// Asking for 0 x 0 keeps the picture's own size, so the result holds one grey value per stored
// pixel, top row first, with no fitting involved.
std::vector<std::uint8_t> OwnSize(const Bytes& file) {
  return DecodeGrey(file, 0, 0).indices;
}

// A 16 x 16 picture of every index in turn, in a grey ramp.
BmpFields EveryIndex() {
  // Index i sits at row i / 16, column i % 16, so reading the picture top row first gives 0 to 255
  // in order, which is what Iota256 returns. Rows of 16 bytes need no padding.
  Rows rows(16, std::vector<std::uint32_t>(16));
  for (std::uint32_t i = 0; i < 256; ++i) rows[i / 16][i % 16] = i;
  return {.width = 16, .height = 16, .palette = fixtures::GreyRamp(), .pixels = PackRows(rows, 8)};
}

// Passes only when a BmpError is thrown whose message contains `reason`; a picture that loads is
// recorded as a failure. Any other exception type leaves this function and fails the calling test.
// The 640 x 480 request is itself valid, so the refusal has to come from the file.
void ExpectRefused(const Bytes& file, const std::string& reason, const char* name = "") {
  try {
    DecodeGrey(file, 640, 480);
    ADD_FAILURE() << name << ": loaded";
  } catch (const BmpError& e) {
    EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << name << ": " << e.what();
  }
}

std::vector<std::uint8_t> Iota256() {
  std::vector<std::uint8_t> all(256);
  for (unsigned i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  return all;
}

// A grey entry (i, i, i) must come out as exactly i, so the conversion to luma may not lose or
// gain a step at any of the 256 levels.
TEST(DecodeGrey, GreyPaletteKeepsEveryIndex) {
  const GreyPicture picture = DecodeGrey(MakeBmp(EveryIndex()), 0, 0);
  EXPECT_EQ(picture.width, 16u);
  EXPECT_EQ(picture.height, 16u);
  EXPECT_EQ(picture.indices, Iota256());
}

TEST(DecodeGrey, SameSizeIsCopiedIndexForIndex) {
  EXPECT_EQ(DecodeGrey(MakeBmp(EveryIndex()), 16, 16).indices, Iota256());
}

// The expected values agree with weights of 77, 150 and 29 out of 256, rounded to nearest. For
// (10, 200, 30) that is (770 + 30000 + 870) / 256 = 123.6, hence 124.
TEST(DecodeGrey, ColourPaletteBecomesLuma) {
  const BmpFields f{.width = 4,
                    .height = 1,
                    .palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 200, 30}},
                    .pixels = PackRows({{0, 1, 2, 3}}, 8)};
  EXPECT_EQ(OwnSize(MakeBmp(f)), (std::vector<std::uint8_t>{77, 149, 29, 124}));
}

// Indices 2 and 255 have no entry in this two-colour palette. They decode to 0 and do not make the
// file fail.
TEST(DecodeGrey, IndexBeyondThePaletteIsBlack) {
  const BmpFields f{.width = 4,
                    .height = 1,
                    .palette = {{255, 255, 255}, {100, 100, 100}},
                    .pixels = PackRows({{0, 1, 2, 255}}, 8)};
  EXPECT_EQ(OwnSize(MakeBmp(f)), (std::vector<std::uint8_t>{255, 100, 0, 0}));
}

// Packed pixels: leftmost pixel in the high bits, rows crossing byte
// boundaries, every row starting on a 4-byte boundary.
TEST(DecodeGrey, PackedIndicesReadLeftmostFromTheHighBits) {
  // A width of 37 fills no whole number of bytes at any of these depths: rows take 5, 10 and 19
  // bytes, padded to 8, 12 and 20.
  for (unsigned bits : {1u, 2u, 4u}) {
    const std::uint32_t colours = 1u << bits;
    Rows rows(3, std::vector<std::uint32_t>(37));
    std::vector<std::uint8_t> expected;
    for (std::uint32_t y = 0; y < 3; ++y) {
      for (std::uint32_t x = 0; x < 37; ++x) {
        // The x / 5 term shifts the pattern every five columns, so a pixel read from the wrong
        // place is likely to show.
        rows[y][x] = (x * 7 + y * 3 + x / 5) % colours;
        expected.push_back(static_cast<std::uint8_t>(rows[y][x] * 10 + 5));
      }
    }
    BmpFields f{.width = 37, .height = 3, .bits = static_cast<std::uint16_t>(bits)};
    for (std::uint32_t i = 0; i < colours; ++i) {
      // Grey levels of 5, 15, 25 and so on differ from the indices themselves, so skipping the
      // palette lookup would be noticed. The largest, 15 * 10 + 5 = 155, still fits a byte.
      const auto g = static_cast<std::uint8_t>(i * 10 + 5);
      f.palette.push_back({g, g, g});
    }
    f.pixels = PackRows(rows, bits);
    EXPECT_EQ(OwnSize(MakeBmp(f)), expected) << bits << " bits";
  }
}

TEST(DecodeGrey, DirectColourUnderDefaultAndGivenMasks) {
  struct Case {
    const char* name;
    std::uint16_t bits;
    std::uint32_t compression;
    std::vector<std::uint32_t> masks;
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> expected;
  };
  // Each channel is scaled from its mask's width to 0..255 before the luma is taken. In 5-5-5,
  // 0x4210 has 16 of 31 in every channel, and 16 * 255 / 31 rounds to 132. A channel with an empty
  // mask counts as 0, so full red and green alone give 226. Bits outside the colour masks have no
  // effect: in the alpha case 0x00FFFFFF is still white with its alpha at 0.
  const Case cases[] = {
      {"5-5-5 default",
       16,
       0,
       {},
       {0x7FFF, 0x7C00, 0x03E0, 0x4210, 0x0001},
       {255, 77, 149, 132, 1}},
      {"5-6-5", 16, 3, {0xF800, 0x07E0, 0x001F}, {0xFFFF, 0x07E0, 0x8410}, {255, 149, 131}},
      {"no blue bits", 16, 3, {0xFF00, 0x00FF, 0}, {0xFFFF, 0x00FF}, {226, 149}},
      {"24 bits, blue first",
       24,
       0,
       {},
       {0xFF0000, 0x00FF00, 0x0000FF, 0x808080},
       {77, 149, 29, 128}},
      {"32 bits default", 32, 0, {}, {0xFFFF0000, 0x000000FF, 0x00404040}, {77, 29, 64}},
      {"10-10-10",
       32,
       3,
       {0x3FF00000, 0x000FFC00, 0x000003FF},
       {0x3FFFFFFF, 0x20080200, 0x3FF00000},
       {255, 128, 77}},
      {"4-4-4", 32, 3, {0xF00, 0x0F0, 0x00F}, {0x888, 0xF00}, {136, 77}},
      {"alpha bit fields",
       32,
       6,
       {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
       {0xFF00FF00, 0x00FFFFFF},
       {149, 255}},
  };
  for (const Case& c : cases) {
    // All of a case's pixels form one row, so the width is simply their number and the results
    // come back in the order listed.
    const BmpFields f{.width = static_cast<std::int32_t>(c.pixels.size()),
                      .height = 1,
                      .bits = c.bits,
                      .compression = c.compression,
                      .masks = c.masks,
                      .pixels = PackRows({c.pixels}, c.bits)};
    EXPECT_EQ(OwnSize(MakeBmp(f)), c.expected) << c.name;
  }
}

TEST(DecodeGrey, TopDownAndBottomUpShowTheSamePicture) {
  const Rows rows = {{10, 20, 30}, {40, 50, 60}};
  BmpFields f{
      .width = 3, .height = 2, .palette = fixtures::GreyRamp(), .pixels = PackRows(rows, 8)};
  const std::vector<std::uint8_t> expected = {10, 20, 30, 40, 50, 60};
  EXPECT_EQ(OwnSize(MakeBmp(f)), expected);
  // The negative height marks the rows as stored top first. PackRows reverses whatever it gets, so
  // the rows are handed over swapped to end up in that order.
  f.height = -2;
  f.pixels = PackRows({rows[1], rows[0]}, 8);  // stored top row first
  EXPECT_EQ(OwnSize(MakeBmp(f)), expected);
}

TEST(DecodeGrey, EveryHeaderVersionReadsTheSame) {
  const Rows rows = {{0x7C00, 0x03E0}, {0x001F, 0x7FFF}};
  const std::vector<std::uint8_t> expected = {77, 149, 29, 255};
  // At 40 the three masks follow the header; from 52 on they lie inside it, and MakeBmp zeroes
  // what remains of the longer ones. Either way the decoder has to find the same masks and the
  // same pixel start.
  for (std::uint32_t size : {40u, 52u, 56u, 108u, 124u}) {
    const BmpFields f{.width = 2,
                      .height = 2,
                      .bits = 16,
                      .compression = 3,
                      .header_size = size,
                      .masks = {0x7C00, 0x03E0, 0x001F},
                      .pixels = PackRows(rows, 16)};
    EXPECT_EQ(OwnSize(MakeBmp(f)), expected) << size;
  }
  // The OS/2 core header: 16-bit sizes and 3-byte palette entries.
  const BmpFields core{.width = 2,
                       .height = 2,
                       .header_size = 12,
                       .palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}},
                       .pixels = PackRows({{0, 1}, {2, 3}}, 8)};
  // The palette repeats red, green, blue and white from the 16-bit pixels above, so both layouts
  // share one expected result.
  EXPECT_EQ(OwnSize(MakeBmp(core)), expected);
}

TEST(DecodeGrey, PaletteKeepsOnlyTheEntriesThatCanBeUsed) {
  // A count beyond what the bits index, and a palette cut off by the pixels.
  BmpFields f{.width = 2,
              .height = 1,
              .bits = 1,
              .palette = {{0, 0, 0}, {255, 255, 255}},
              .colours_used = 0xFFFFFFFF,
              .pixels = PackRows({{1, 0}}, 1)};
  // One bit can index two entries, so the huge count must be cut to 2. Taken literally, the
  // palette would run far past the pixel offset.
  EXPECT_EQ(OwnSize(MakeBmp(f)), (std::vector<std::uint8_t>{255, 0}));
  f.header_size = 12;
  f.palette = {{200, 200, 200}};  // 1 entry before the pixels; index 1 has none
  // A core header has no colour count, so `colours_used` is not written here. One bit allows two
  // entries, but only 3 bytes lie before the pixels, room for one. Index 1 therefore becomes 0 and
  // index 0 becomes 200.
  EXPECT_EQ(OwnSize(MakeBmp(f)), (std::vector<std::uint8_t>{0, 200}));
}

TEST(DecodeGrey, PixelDataMustFitButTheLastRowMayLackItsPadding) {
  BmpFields f{.width = 3,
              .height = 2,
              .palette = fixtures::GreyRamp(),
              .pixels = PackRows({{1, 2, 3}, {4, 5, 6}}, 8)};
  // Rows of 3 pixels are stored in 4 bytes, 8 in total. The byte dropped is the padding of the
  // last stored row, which is the top one, so 4 + 3 = 7 bytes still hold every pixel. The next
  // drop removes the pixel with value 3.
  f.pixels.pop_back();
  EXPECT_EQ(OwnSize(MakeBmp(f)), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
  f.pixels.pop_back();
  ExpectRefused(MakeBmp(f), "pixel data is cut short: 7 bytes needed, 6 in the file");
  // Only the pixel bytes count: a file padded out by its palette is no better.
  f.pixels.clear();
  f.height = 16384;
  // 16383 full rows of 4 bytes and a last one of 3 make 65535. The 1024 palette bytes in the file
  // must not be counted towards it.
  ExpectRefused(MakeBmp(f), "65535 bytes needed, 0 in the file");
}

// Each case breaks one field of a good 2 x 2 8-bit file.
TEST(DecodeGrey, RefusesBadHeaders) {
  const auto good = [] {
    return BmpFields{.width = 2,
                     .height = 2,
                     .palette = fixtures::GreyRamp(),
                     .pixels = PackRows({{1, 2}, {3, 4}}, 8)};
  };
  // Without this, a base file that was refused for some other reason could hide what the cases
  // below are meant to show.
  ASSERT_NO_THROW(DecodeGrey(MakeBmp(good()), 0, 0));
  struct Case {
    const char* name;
    void (*change)(BmpFields&);
    const char* reason;
  };
  // 16385 is the first side over the limit, tried once as a width and once as a negative height,
  // whose message shows the size without its sign. INT32_MIN has no positive counterpart in 32
  // bits, so its size cannot be found by plain negation. The top-down case uses compression 1,
  // which goes with 8 bits, so only the direction is left to refuse.
  const Case cases[] = {
      {"zero width", [](BmpFields& f) { f.width = 0; }, "width 0 is not positive"},
      {"negative width", [](BmpFields& f) { f.width = -2; }, "width -2 is not positive"},
      {"zero height", [](BmpFields& f) { f.height = 0; }, "height is zero"},
      {"wide", [](BmpFields& f) { f.width = 16385; }, "size 16385x2 is beyond the limit of 16384"},
      {"tall", [](BmpFields& f) { f.height = -16385; }, "size 2x16385 is beyond"},
      {"most negative height", [](BmpFields& f) { f.height = INT32_MIN; }, "is beyond"},
      {"planes", [](BmpFields& f) { f.planes = 2; }, "2 colour planes, not 1"},
      {"bit count", [](BmpFields& f) { f.bits = 3; }, "unsupported bit count 3"},
      {"no bits", [](BmpFields& f) { f.bits = 0; }, "unsupported bit count 0"},
      {"header size", [](BmpFields& f) { f.header_size = 64; }, "unsupported header size 64"},
      {"JPEG", [](BmpFields& f) { f.compression = 4; }, "unsupported compression 4 for 8 bits"},
      {"RLE4 on 8 bits", [](BmpFields& f) { f.compression = 2; }, "unsupported compression 2"},
      {"bit fields on 8 bits", [](BmpFields& f) { f.compression = 3; },
       "unsupported compression 3"},
      {"top-down RLE",
       [](BmpFields& f) {
         f.compression = 1;
         f.height = -2;
       },
       "run-length pictures cannot be top-down"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps changes from adding up. MakeBmp runs after the change, so
    // the offset and file size still match the altered header.
    BmpFields f = good();
    c.change(f);
    ExpectRefused(MakeBmp(f), c.reason, c.name);
  }
}

TEST(DecodeGrey, RefusesBrokenFileStructure) {
  const Bytes good = MakeBmp({.width = 2,
                              .height = 2,
                              .palette = fixtures::GreyRamp(),
                              .pixels = PackRows({{1, 2}, {3, 4}}, 8)});
  // Overwrites bytes 10 to 13, the little-endian pixel offset, in a copy. MakeBmp always computes
  // a matching offset, so a wrong one has to be patched in afterwards.
  const auto with_offset = [&](std::uint32_t offset) {
    Bytes file = good;
    for (std::size_t i = 0; i < 4; ++i) file[10 + i] = static_cast<std::uint8_t>(offset >> (8 * i));
    return file;
  };
  struct Case {
    const char* name;
    Bytes file;
    const char* reason;
  };
  // The file and info headers end at 14 + 40 = 54. A file of 14 or 40 bytes is therefore cut
  // short, and a pixel offset of 40 points into the headers.
  const Case cases[] = {
      {"empty", {}, "no BM signature"},
      {"other signature", Bytes{'B', 'A', 0, 0}, "no BM signature"},
      {"only the file header", Bytes(good.begin(), good.begin() + 14),
       "file ends inside its headers"},
      {"cut inside the info header", Bytes(good.begin(), good.begin() + 40), "inside its headers"},
      {"pixels inside the headers", with_offset(40),
       "pixel data offset 40 lies inside the headers"},
      {"pixels beyond the end", with_offset(0xFFFFFFFF), "is beyond the end of the file"},
  };
  for (const Case& c : cases) ExpectRefused(c.file, c.reason, c.name);
}

// 2048 bytes of 0x80 set the first pixel of every eight. Pixel 16376 = 8 * 2047 opens the last
// byte, so checking it shows that the row was read to its end.
TEST(DecodeGrey, TakesTheLargestSidesAllowed) {
  const BmpFields f{.width = 16384,
                    .height = 1,
                    .bits = 1,
                    .palette = {{0, 0, 0}, {255, 255, 255}},
                    .pixels = Bytes(16384 / 8, 0x80)};
  const GreyPicture picture = DecodeGrey(MakeBmp(f), 0, 0);
  ASSERT_EQ(picture.indices.size(), 16384u);
  EXPECT_EQ(picture.indices[0], 255);
  EXPECT_EQ(picture.indices[1], 0);
  EXPECT_EQ(picture.indices[16376], 255);
}

TEST(DecodeGrey, FitsByNearestNeighbour) {
  // Columns 0..3 hold 10, 20, 30, 40 on row 0 and 50..80 on row 1.
  const Bytes file = MakeBmp({.width = 4,
                              .height = 2,
                              .palette = fixtures::GreyRamp(),
                              .pixels = PackRows({{10, 20, 30, 40}, {50, 60, 70, 80}}, 8)});
  // Output column x shows source column x * 4 / 8 and row y shows y * 2 / 3, both rounded down.
  // Rows 0, 1, 2 thus come from 0, 0, 1, which is why the first source row appears twice.
  const GreyPicture up = DecodeGrey(file, 8, 3);
  EXPECT_EQ(up.width, 8u);
  EXPECT_EQ(up.height, 3u);
  EXPECT_EQ(up.indices, (std::vector<std::uint8_t>{10, 10, 20, 20, 30, 30, 40, 40,  //
                                                   10, 10, 20, 20, 30, 30, 40, 40,  //
                                                   50, 50, 60, 60, 70, 70, 80, 80}));
  EXPECT_EQ(DecodeGrey(file, 2, 1).indices, (std::vector<std::uint8_t>{10, 30}));
  // Columns 0, 1, 2 map to 0, 4 / 3 = 1 and 8 / 3 = 2, so the fourth source column is left out.
  EXPECT_EQ(DecodeGrey(file, 3, 2).indices, (std::vector<std::uint8_t>{10, 20, 30, 50, 60, 70}));
  // Bottom-up storage and fitting together: the top row still comes first.
  EXPECT_EQ(DecodeGrey(file, 1, 2).indices, (std::vector<std::uint8_t>{10, 50}));
}

// Only both sides zero together mean the picture's own size. A bad request is reported as
// std::invalid_argument even though the file is good, and kMaxSide itself is still accepted.
TEST(DecodeGrey, RefusesARequestWithOneSideOrTooLarge) {
  const Bytes file = MakeBmp(EveryIndex());
  EXPECT_THROW(DecodeGrey(file, 0, 480), std::invalid_argument);
  EXPECT_THROW(DecodeGrey(file, 640, 0), std::invalid_argument);
  EXPECT_THROW(DecodeGrey(file, kMaxSide + 1, 1), std::invalid_argument);
  EXPECT_EQ(DecodeGrey(file, kMaxSide, 1).indices.size(), kMaxSide);
}

}  // namespace
}  // namespace huevane::platform::bmp

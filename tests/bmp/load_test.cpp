// Reading picture files: the failures the program reports and what it reads.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/bmp/picture.h"
#include "platform/constants.h"
#include "platform/failure.h"
#include "tests/bmp/bmp_bytes.h"
#include "tests/bmp/testdata.h"
#include "tests/support/temp_folder.h"

namespace huevane::platform::bmp {
namespace {

using fixtures::Bytes;

// Returns the Failure that loading throws, so that a test can look at its parts one by one.
// Another type of exception passes through and fails the test.
Failure LoadFailure(const std::string& path, std::uint32_t width = 640,
                    std::uint32_t height = 480) {
  try {
    LoadGreyPicture(path, width, height);
  } catch (const Failure& failure) {
    return failure;
  }
  // ADD_FAILURE marks the test as failed without leaving the function, which still has to return a
  // value; the blank Failure then lets the caller's checks run on.
  ADD_FAILURE() << path << " loaded";
  return Failure("", 0, "");
}

// Each row of 3 indices is padded to 4 bytes, so the pixel data is 8 bytes long. The ramp makes
// index and level equal, and six different indices show up any row or column out of place.
Bytes SmallPicture() {
  return fixtures::MakeBmp({.width = 3,
                            .height = 2,
                            .palette = fixtures::GreyRamp(),
                            .pixels = fixtures::PackRows({{1, 2, 3}, {4, 5, 6}}, 8)});
}

TEST(LoadGreyPicture, MissingFileGivesFileNotFoundWithTheOsReason) {
  const xtest::TempFolder folder;
  const std::string path = (folder.path() / "backdrop0.bmp").string();
  const Failure failure = LoadFailure(path);
  EXPECT_EQ(failure.operation(), "CreateSurfaceFromFile");
  EXPECT_EQ(failure.status(), status::kFileNotFound);
  EXPECT_EQ(failure.reason(), "cannot open " + path + ": " + std::strerror(ENOENT));
  EXPECT_EQ(std::string(failure.what()), "CreateSurfaceFromFile: " + failure.reason());
}

TEST(LoadGreyPicture, FolderIsNoFile) {
  const xtest::TempFolder folder;
  const std::string path = folder.path().string();
  const Failure failure = LoadFailure(path);
  EXPECT_EQ(failure.status(), status::kFileNotFound);
  // rfind from position 0 tests for a prefix, so the system's own wording for a folder is left
  // open.
  EXPECT_EQ(failure.reason().rfind("cannot open " + path + ": ", 0), 0u) << failure.reason();
}

TEST(LoadGreyPicture, BadPictureGivesItsPathAndWhy) {
  const xtest::TempFolder folder;
  // Of the 8 pixel bytes 7 are needed, 4 for the first stored row and 3 for the last, whose
  // padding may be absent. Taking one byte away would still load; taking two leaves 6 and cuts
  // into a pixel.
  Bytes short_pixels = SmallPicture();
  short_pixels.pop_back();
  short_pixels.pop_back();
  struct Case {
    const char* name;
    Bytes bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"empty.bmp", {}, "not a bitmap file (no BM signature)"},
      {"gif.bmp", {'G', 'I', 'F', '8', '9', 'a'}, "not a bitmap file (no BM signature)"},
      {"short.bmp", short_pixels, "pixel data is cut short: 7 bytes needed, 6 in the file"},
  };
  for (const Case& c : cases) {
    const std::string path = folder.Write(c.name, c.bytes).string();
    try {
      // The last argument replaces CreateSurfaceFromFile as the operation named in the failure.
      LoadGreyPicture(path, 640, 480, "Reload");
      ADD_FAILURE() << c.name << " loaded";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.operation(), "Reload");
      EXPECT_EQ(failure.status(), status::kBadPicture);
      EXPECT_EQ(failure.reason(), path + ": " + c.reason);
    }
  }
}

TEST(LoadGreyPicture, BadRequestGivesInvalidParams) {
  const xtest::TempFolder folder;
  const std::string path = folder.Write("small.bmp", SmallPicture()).string();
  // The file itself is good, so only the request can be refused. A single zero is an error,
  // whereas 0 for both sides asks for the picture's own size.
  const Failure failure = LoadFailure(path, 640, 0);
  EXPECT_EQ(failure.status(), status::kInvalidParams);
  EXPECT_EQ(failure.reason(), "cannot fit a picture to 640x0");
}

TEST(LoadGreyPicture, ReadsWhatDecodeGreyDecodes) {
  const xtest::TempFolder folder;
  Bytes bytes = SmallPicture();
  const std::string path = folder.Write("small.bmp", bytes).string();
  EXPECT_EQ(LoadGreyPicture(path, 5, 7).indices, DecodeGrey(bytes, 5, 7).indices);
  // What follows the pixels is not the picture's, in a file shorter or longer
  // than the headers can be.
  bytes.resize(bytes.size() + 100000, 0xEE);
  const std::string padded = folder.Write("padded.bmp", bytes).string();
  EXPECT_EQ(LoadGreyPicture(padded, 0, 0).indices, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
  // Pixels are stored blue, green, red, so 0, 0, 0xFF is pure red, with luma 77. The 1 pads the
  // row to 4 bytes, and 2 and 3 lie behind the picture.
  const Bytes tiny =
      fixtures::MakeBmp({.width = 1, .height = 1, .bits = 24, .pixels = {0, 0, 0xFF, 1, 2, 3}});
  ASSERT_LT(tiny.size(), 138u);
  const std::string tiny_path = folder.Write("tiny.bmp", tiny).string();
  EXPECT_EQ(LoadGreyPicture(tiny_path, 0, 0).indices, (std::vector<std::uint8_t>{77}));
}

// Loading reads a run-length stream a piece at a time: codes and literals
// that straddle the pieces must decode as if the stream were read at once.
TEST(LoadGreyPicture, ReadsLongRunLengthStreamsWhole) {
  const xtest::TempFolder folder;
  // A fixed seed gives the same streams on every run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  const auto next = [&](std::uint32_t below) {
    seed = seed * 1103515245u + 12345u;
    // The upper half of the state is used because the low bits of such a generator repeat after
    // short periods.
    return (seed >> 16) % below;
  };
  for (const bool four : {false, true}) {
    constexpr std::uint32_t kWidth = 1000, kHeight = 1200;
    // Runs and literals of random lengths and indices; `shown` is the picture
    // they code, top row first, its indices its grey levels.
    Bytes stream;
    std::vector<std::uint8_t> shown(std::size_t{kWidth} * kHeight);
    for (std::uint32_t row = 0; row < kHeight; ++row) {
      // The stream codes the bottom row first, so row 0 fills the last line of `shown`.
      std::uint8_t* line = &shown[std::size_t{kHeight - 1 - row} * kWidth];
      for (std::uint32_t x = 0; x < kWidth;) {
        // Lengths run from 3 to 255, the most a count byte holds. The cap at the row's end keeps
        // codes from crossing it and can leave a length of 1 or 2.
        const std::uint32_t length = std::min(3 + next(253), kWidth - x);
        const auto nibbles = [&](std::uint8_t byte, std::uint32_t i) {
          return static_cast<std::uint8_t>(i % 2 == 0 ? byte >> 4 : byte & 0x0F);
        };
        // After a zero byte, the values 0, 1 and 2 mean end of line, end of bitmap and delta, so a
        // literal needs at least 3 indices. Shorter rests are coded as runs.
        if (length >= 3 && next(2) == 0) {  // a literal, padded to 16 bits
          const std::size_t bytes = four ? (length + 1) / 2 : length;
          stream.insert(stream.end(), {0x00, static_cast<std::uint8_t>(length)});
          // An offset stays valid when push_back moves the buffer; a pointer or iterator would
          // not.
          const std::size_t first = stream.size();
          // Five 4-bit indices take 3 bytes, and one more makes the count even. The pad byte is
          // random too, so a decoder that fails to skip it goes wrong.
          for (std::size_t i = 0; i < bytes + bytes % 2; ++i) {
            stream.push_back(static_cast<std::uint8_t>(next(256)));
          }
          for (std::uint32_t i = 0; i < length; ++i) {
            line[x + i] = four ? nibbles(stream[first + i / 2], i) : stream[first + i];
          }
        } else {
          const auto value = static_cast<std::uint8_t>(next(256));
          stream.insert(stream.end(), {static_cast<std::uint8_t>(length), value});
          // In the 4-bit form one byte holds two indices that take turns, the high nibble first:
          // 0x12 over 5 pixels shows 1 2 1 2 1.
          for (std::uint32_t i = 0; i < length; ++i) line[x + i] = four ? nibbles(value, i) : value;
        }
        x += length;
      }
      stream.insert(stream.end(), {0x00, 0x00});
    }
    stream.insert(stream.end(), {0x00, 0x01});
    // Guards the test's purpose: the stream must be longer than four pieces, or too few codes
    // would meet a piece border.
    ASSERT_GT(stream.size(), 4 * kMaxPiece);
    const Bytes bytes = fixtures::MakeBmp({.width = kWidth,
                                           .height = kHeight,
                                           .bits = static_cast<std::uint16_t>(four ? 4 : 8),
                                           .compression = four ? 2u : 1u,
                                           .palette = fixtures::GreyRamp(),
                                           .pixels = stream});
    const std::string path = folder.Write("long.bmp", bytes).string();
    const char* kind = four ? "RLE4" : "RLE8";
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing vectors of 1.2 million levels.
    // Both readers are held against `shown`, so an error they share is found as well.
    EXPECT_TRUE(LoadGreyPicture(path, 0, 0).indices == shown) << kind;
    EXPECT_TRUE(DecodeGrey(bytes, 0, 0).indices == shown) << kind;
    EXPECT_EQ(LoadGreyPicture(path, 640, 480).indices, DecodeGrey(bytes, 640, 480).indices) << kind;
  }
}

TEST(LoadGreyPicture, ReadsTheSuitePicture) {
  HUEVANE_REQUIRE_SUITE();
  const auto path = fixtures::SuiteFolder() / "g" / "pal8rle.bmp";
  const GreyPicture picture = LoadGreyPicture(path.string(), 640, 480);
  EXPECT_EQ(picture.width, 640u);
  EXPECT_EQ(picture.height, 480u);
  // Decoding the same bytes from memory gives the expected levels, so none need to be recorded
  // here.
  EXPECT_EQ(picture.indices, DecodeGrey(fixtures::ReadBytes(path), 640, 480).indices);
}

}  // namespace
}  // namespace huevane::platform::bmp

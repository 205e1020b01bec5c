// CreateSurfaceFromFile through the shared picture loader, headless.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tests/sdl/chain.h"
#include "tests/sdl/headless.h"
#include "tests/sdl/in_window.h"

namespace huevane::platform::sdl::testing {
namespace {

using PictureFile = Headless;

const std::filesystem::path kTestData = HUEVANE_TESTDATA;

// Writes the lowest byte first, the byte order of BMP headers on any host: Put(out, 1078, 4) gives
// 36 04 00 00 in hex. bytes may be at most 4, since a shift by 32 or more is undefined for this
// type.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An 8-bit BMP with a grey ramp palette, whose indices the loader keeps.
std::filesystem::path WriteGreyBmp(const std::string& name, std::uint32_t w, std::uint32_t h,
                                   const std::vector<std::uint8_t>& indices) {
  // The process id keeps test runs at the same time from writing each other's file. The caller
  // removes it.
  const auto path =
      std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".bmp");
  // BMP rows are padded to a multiple of four bytes: a width of 641 gives 644, while 640 stays
  // 640.
  const std::uint32_t stride = (w + 3) / 4 * 4;
  // File header, info header and 256 palette entries of four bytes: the pixels start at byte 1078.
  const std::uint32_t offset = 14 + 40 + 1024;
  std::ofstream out(path, std::ios::binary);
  out.write("BM", 2);
  Put(out, offset + stride * h, 4);
  Put(out, 0, 4);
  Put(out, offset, 4);
  Put(out, 40, 4);
  Put(out, w, 4);
  Put(out, h, 4);  // bottom row first
  Put(out, 1, 2);
  Put(out, 8, 2);
  Put(out, 0, 4);
  Put(out, stride * h, 4);
  Put(out, 2835, 4);
  Put(out, 2835, 4);
  Put(out, 256, 4);
  Put(out, 0, 4);
  // Blue, green and red are equal and the fourth byte is zero, so entry 0x80 is 0x00808080.
  for (std::uint32_t i = 0; i < 256; ++i) Put(out, i | i << 8 | i << 16, 4);
  // The test comes before the decrement, so row runs from h - 1 down to 0 and the unsigned counter
  // ends the loop in time.
  for (std::uint32_t row = h; row-- > 0;) {
    out.write(reinterpret_cast<const char*>(indices.data() + row * w), w);
    for (std::uint32_t pad = w; pad < stride; ++pad) out.put(0);
  }
  return path;
}

// The indices a grey picture holds are the ones the screen shows.
TEST_F(PictureFile, AGreyPictureOfTheModesSizeKeepsItsIndices) {
  std::vector<std::uint8_t> indices(640 * 480);
  // Neighbours in a row differ by 4 or 5 modulo 256, so a picture shifted by one pixel would not
  // match.
  for (std::size_t i = 0; i < indices.size(); ++i)
    indices[i] = static_cast<std::uint8_t>(i * 31 / 7);
  const auto path = WriteGreyBmp("huevane_sdl_grey", 640, 480, indices);
  InWindow([&](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    auto picture = c.directDraw->CreateSurfaceFromFile(path.string(), PictureDesc());
    SurfaceDesc d;
    picture->GetSurfaceDesc(d);
    EXPECT_EQ(d.dwWidth, 640u);
    EXPECT_EQ(d.dwHeight, 480u);
    EXPECT_EQ(d.ddsCaps.dwCaps, DDSCAPS_OFFSCREENPLAIN);
    const PaletteTable colours = DistinctColours();
    DrawFrame(c, picture, colours);
    // The dummy display is 1024x768: 640x480 scaled by 1.6, each window
    // pixel showing the picture pixel nearest to its centre.
    const WindowImage image = ReadWindow(window);
    int wrong = 0;
    // A step of 3 shares no factor with the 8 window pixels that cover 5 picture pixels, so each
    // position in that pattern gets sampled.
    for (int y = 0; y < 768; y += 3) {
      for (int x = 0; x < 1024; x += 3) {
        // The centre (x + 0.5) / 1.6 in whole numbers: x = 3 gives 7 * 640 / 2048 = 2, and x =
        // 1023 gives 639, the last column.
        const std::size_t sx = (2 * static_cast<std::size_t>(x) + 1) * 640 / 2048;
        const std::size_t sy = (2 * static_cast<std::size_t>(y) + 1) * 480 / 1536;
        wrong += image.at(x, y) != Rgb(colours[indices[sy * 640 + sx]]);
      }
    }
    EXPECT_EQ(wrong, 0);
  });
  std::filesystem::remove(path);
}

TEST_F(PictureFile, MissingAndBadFilesFailWithTheLoadersReason) {
  const auto bad = kTestData / "bmpsuite" / "b" / "badbitcount.bmp";
  InWindow([&](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    try {
      c.directDraw->CreateSurfaceFromFile("/nonexistent/backdrop0.bmp", PictureDesc());
      ADD_FAILURE() << "a missing file loaded";
    } catch (const Failure& f) {
      EXPECT_EQ(f.operation(), "CreateSurfaceFromFile");
      EXPECT_NE(f.reason().find("cannot open /nonexistent/backdrop0.bmp"), std::string::npos)
          << f.reason();
    }
    // Comes after the missing-file check, which needs no test data. The skip returns from the
    // lambda only.
    if (!std::filesystem::exists(bad)) GTEST_SKIP() << "test data not found at " << bad;
    EXPECT_EQ(StatusOf([&] { c.directDraw->CreateSurfaceFromFile(bad.string(), PictureDesc()); }),
              status::kBadPicture);
  });
}

}  // namespace
}  // namespace huevane::platform::sdl::testing

/*
 * Supplies both sides of a screen comparison. A picture is either computed by TestPicture, and
 * turned into a file by BmpFile, or read from an existing file by ReadGreyBmp. Expected then turns
 * the same picture and the palette offsets into the screen that should appear.
 */
#include "pictures.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tests/bmp/bmp_bytes.h"

namespace huevane::wine_test {
namespace {

// Goes from the highest byte down, so 36 04 00 00 gives 0x436, or 1078. It checks no bounds: the
// caller makes sure that at + size lies within the bytes.
std::uint32_t Little(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// Clamped while still signed: 3 - 5 gives 0 instead of wrapping, and 250 + 10 gives 255.
std::uint32_t Channel(int index, int offset) {
  return static_cast<std::uint32_t>(std::clamp(index + offset, 0, 255));
}

}  // namespace

Picture TestPicture(int which) {
  Picture picture(static_cast<std::size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Any value but 0 selects the second pattern. At (300, 10) the first gives 330, kept as 74,
      // and the second 150 ^ 50 = 164.
      const int index = which == 0 ? x + 3 * y : (x / 2) ^ (5 * y);
      picture[static_cast<std::size_t>(y * kWidth + x)] = static_cast<std::uint8_t>(index & 255);
    }
  }
  return picture;
}

std::vector<std::uint8_t> BmpFile(const Picture& picture) {
  namespace bmp = platform::bmp::fixtures;
  std::vector<std::vector<std::uint32_t>> rows;
  // Steps a whole row at a time, so the picture's size must be a multiple of kWidth for the loop
  // to meet end().
  for (auto row = picture.begin(); row != picture.end(); row += kWidth) {
    rows.emplace_back(row, row + kWidth);
  }
  return bmp::MakeBmp({.width = kWidth,
                       .height = kHeight,
                       .palette = bmp::GreyRamp(),
                       .pixels = bmp::PackRows(rows, 8)});
}

Picture ReadGreyBmp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> file(std::istreambuf_iterator<char>(in), {});
  const auto fail = [&](const std::string& why) {
    return std::runtime_error(path.string() + ": " + why);
  };
  constexpr std::size_t kPalette = 14 + 40;
  // A file that cannot be opened reads as empty and ends here too. Past this check, the header
  // fields below are within the file.
  if (file.size() < kPalette || file[0] != 'B' || file[1] != 'M') throw fail("not a BMP");
  const std::size_t pixels = Little(file, 10, 4);
  // The height is read unsigned, so the negative height of a top-down file fails the comparison.
  if (Little(file, 14, 4) != 40 || Little(file, 18, 4) != kWidth ||
      Little(file, 22, 4) != kHeight || Little(file, 28, 2) != 8 || Little(file, 30, 4) != 0) {
    throw fail("not a bottom-up 640 x 480 uncompressed 8-bit BMP");
  }
  // Zero in this field stands for the full 256 colours.
  const std::size_t colours = Little(file, 46, 4) == 0 ? 256 : Little(file, 46, 4);
  // With 256 colours the palette ends at 54 + 1024 = 1078, so the pixels may not start earlier.
  if (colours > 256 || kPalette + 4 * colours > pixels ||
      file.size() < pixels + std::size_t{kWidth} * kHeight) {
    throw fail("palette or pixels out of place or cut short");
  }
  // Rows of 640 need no padding; the bottom row comes first.
  Picture picture(static_cast<std::size_t>(kWidth) * kHeight);
  for (std::size_t i = 0; i < picture.size(); ++i) {
    // Pixel 0 of the result comes from file row 479.
    const std::size_t row = static_cast<std::size_t>(kHeight - 1) - i / kWidth;
    const std::uint8_t index = file[pixels + row * kWidth + i % kWidth];
    const std::size_t entry = kPalette + 4 * std::size_t{index};  // blue, green, red, unused
    if (index >= colours || file[entry] != file[entry + 1] || file[entry] != file[entry + 2]) {
      throw fail("index " + std::to_string(index) + " is not grey");
    }
    // The grey level is kept, not the index, so the order of the file's palette does not matter.
    picture[i] = file[entry];
  }
  return picture;
}

Screen Expected(const Picture& picture, const Offsets& offsets) {
  Screen screen(picture.size());
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const int index = picture[i];
    // Index 100 with offsets 2, 4, 3 gives 102, 104, 103, or 0x666867.
    screen[i] = Channel(index, offsets.red) << 16 | Channel(index, offsets.green) << 8 |
                Channel(index, offsets.blue);
  }
  return screen;
}

}  // namespace huevane::wine_test

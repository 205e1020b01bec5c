#include "pictures.h"

#include <algorithm>

#include "tests/bmp/bmp_bytes.h"

namespace huevane::wine_test {
namespace {

std::uint32_t Channel(int index, int offset) {
  return static_cast<std::uint32_t>(std::clamp(index + offset, 0, 255));
}

}  // namespace

Picture TestPicture(int which) {
  Picture picture(static_cast<std::size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int index = which == 0 ? x + 3 * y : (x / 2) ^ (5 * y);
      picture[static_cast<std::size_t>(y * kWidth + x)] = static_cast<std::uint8_t>(index & 255);
    }
  }
  return picture;
}

std::vector<std::uint8_t> BmpFile(const Picture& picture) {
  namespace bmp = platform::bmp::fixtures;
  std::vector<std::vector<std::uint32_t>> rows;
  for (auto row = picture.begin(); row != picture.end(); row += kWidth) {
    rows.emplace_back(row, row + kWidth);
  }
  return bmp::MakeBmp({.width = kWidth,
                       .height = kHeight,
                       .palette = bmp::GreyRamp(),
                       .pixels = bmp::PackRows(rows, 8)});
}

Screen Expected(const Picture& picture, const Offsets& offsets) {
  Screen screen(picture.size());
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const int index = picture[i];
    screen[i] = Channel(index, offsets.red) << 16 | Channel(index, offsets.green) << 8 |
                Channel(index, offsets.blue);
  }
  return screen;
}

}  // namespace huevane::wine_test

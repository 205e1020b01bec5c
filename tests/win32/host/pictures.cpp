#include "pictures.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace huevane::wine_test {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFFu);
  Put16(out, v >> 16);
}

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

void WriteBmp(const std::string& path, const Picture& picture) {
  constexpr std::uint32_t kPixelsAt = 14 + 40 + 256 * 4;
  constexpr std::uint32_t kPixelBytes = kWidth * kHeight;  // rows of 640 need no padding
  std::vector<std::uint8_t> file{'B', 'M'};
  Put32(file, kPixelsAt + kPixelBytes);
  Put32(file, 0);
  Put32(file, kPixelsAt);
  Put32(file, 40);
  Put32(file, kWidth);
  Put32(file, kHeight);  // positive: bottom row first
  Put16(file, 1);
  Put16(file, 8);
  Put32(file, 0);
  Put32(file, kPixelBytes);
  Put32(file, 2835);
  Put32(file, 2835);
  Put32(file, 256);
  Put32(file, 0);
  for (std::uint32_t i = 0; i < 256; ++i) Put32(file, i | i << 8 | i << 16);
  for (int y = kHeight - 1; y >= 0; --y) {
    const auto row = picture.begin() + y * kWidth;
    file.insert(file.end(), row, row + kWidth);
  }
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error("cannot write " + path);
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  if (std::fclose(out) != 0 || !written) throw std::runtime_error("cannot write " + path);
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

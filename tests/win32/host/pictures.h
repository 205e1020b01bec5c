// Test pictures whose every pixel is known, and the screen they must give.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace huevane::wine_test {

// One screen pixel as 0xRRGGBB, row-major, top row first.
using Screen = std::vector<std::uint32_t>;

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;

// 640 x 480 indices, top row first.
using Picture = std::vector<std::uint8_t>;

// Two different pictures, each using every index, with detail that changes
// from pixel to pixel and row to row so a shifted row or column shows.
Picture TestPicture(int which);

// The file of an 8-bit BMP with a grey palette: the loader keeps its indices.
std::vector<std::uint8_t> BmpFile(const Picture& picture);

// The grey levels of a file as the program's own pictures are stored: a
// 640 x 480 uncompressed 8-bit BMP whose palette is grey. Throws
// std::runtime_error for any other file.
Picture ReadGreyBmp(const std::filesystem::path& path);

struct Offsets {
  int red = 0, green = 0, blue = 0;
};

// The screen showing the picture through the program's palette: each channel
// the index plus its offset, clamped to 0..255.
Screen Expected(const Picture& picture, const Offsets& offsets);

}  // namespace huevane::wine_test

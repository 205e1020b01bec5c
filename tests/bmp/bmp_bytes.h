// Bitmap files built byte by byte, for the cases the picture suite does not
// show well.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace huevane::platform::bmp::fixtures {

using Bytes = std::vector<std::uint8_t>;
using Rgb = std::array<std::uint8_t, 3>;

struct BmpFields {
  std::int32_t width = 1;
  std::int32_t height = 1;  // negative for a top-down picture
  std::uint16_t bits = 8;
  std::uint32_t compression = 0;
  std::uint32_t header_size = 40;  // 12 writes an OS/2 core header
  std::uint16_t planes = 1;
  std::vector<Rgb> palette{};
  std::uint32_t colours_used = 0;      // written as is
  std::vector<std::uint32_t> masks{};  // inside a long header, else after it
  Bytes pixels{};                      // as stored in the file
};

// The whole file; the pixel offset follows the palette.
Bytes MakeBmp(const BmpFields& fields);

// Rows of values (top row first) packed as a BI_RGB picture stores them:
// bottom row first, `bits` per value, each row padded to 4 bytes.
Bytes PackRows(const std::vector<std::vector<std::uint32_t>>& rows, unsigned bits);

// 256 entries, entry i = (i, i, i).
std::vector<Rgb> GreyRamp();

}  // namespace huevane::platform::bmp::fixtures

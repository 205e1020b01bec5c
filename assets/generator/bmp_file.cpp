/*
 * Encodes a grey picture as a complete bitmap file in memory: headers, palette, then padded pixel
 * rows. The sizes are worked out first because the headers state them before any pixel is written.
 */
#include "assets/generator/bmp_file.h"

#include <stdexcept>

#include "assets/generator/little_endian.h"

namespace huevane::assets {

std::vector<std::uint8_t> EncodeGreyBmp(const GreyImage& image) {
  if (image.levels.size() != std::size_t{image.width} * image.height) {
    throw std::invalid_argument("EncodeGreyBmp: pixel count does not match the size");
  }
  // File header, info header and palette: 1078 bytes, which is also the offset of the first pixel.
  constexpr std::uint32_t kHeaders = 14 + 40 + 256 * 4;
  const std::uint32_t stride = RowStride(image.width, 8);
  const std::uint32_t image_bytes = stride * image.height;

  std::vector<std::uint8_t> out;
  out.reserve(kHeaders + image_bytes);
  out.push_back('B');
  out.push_back('M');
  AppendU32(out, kHeaders + image_bytes);
  AppendU32(out, 0);  // two reserved words
  AppendU32(out, kHeaders);
  AppendInfoHeader(out, image.width, image.height, 8, image_bytes, 256);
  for (std::uint32_t i = 0; i < 256; ++i) {
    const auto grey = static_cast<std::uint8_t>(i);
    out.insert(out.end(), {grey, grey, grey, 0});  // blue, green, red, reserved
  }
  // Starts at the bottom row; testing before the decrement lets the unsigned counter stop after
  // row 0.
  for (std::uint32_t row = image.height; row-- > 0;) {
    const auto first = image.levels.begin() + std::ptrdiff_t{row} * image.width;
    out.insert(out.end(), first, first + image.width);
    // Zero bytes fill the row up to the stride.
    out.resize(out.size() + (stride - image.width), 0);
  }
  return out;
}

}  // namespace huevane::assets

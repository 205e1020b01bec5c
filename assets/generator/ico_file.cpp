/*
 * Encodes several sizes of one icon, sharing a palette, into a single icon file in memory. Each
 * image body is built first, because the directory at the front must state every body's length and
 * position. The bodies then follow in the order of their directory entries.
 */
#include "assets/generator/ico_file.h"

#include <cstddef>
#include <stdexcept>

#include "assets/generator/little_endian.h"

namespace huevane::assets {
namespace {

constexpr std::uint32_t kDirectoryBytes = 6;
constexpr std::uint32_t kEntryBytes = 16;

std::vector<std::uint8_t> ImageBytes(const std::array<IconColour, 16>& palette,
                                     const IconImage& image) {
  const auto size = static_cast<std::uint32_t>(image.size);
  const std::uint32_t colour_stride = RowStride(size, 4);
  const std::uint32_t mask_stride = RowStride(size, 1);
  // For a 32-pixel image the strides are 16 and 4 bytes, so this is 20 * 32 = 640.
  const std::uint32_t pixel_bytes = (colour_stride + mask_stride) * size;

  std::vector<std::uint8_t> out;
  // The height counts the colour rows and the mask rows together.
  AppendInfoHeader(out, size, 2 * size, 4, pixel_bytes, 16);
  for (const IconColour& c : palette) out.insert(out.end(), {c.blue, c.green, c.red, 0});

  const auto pixel = [&](std::uint32_t x, std::uint32_t y) {
    const std::uint8_t index = image.indices[std::size_t{y} * size + x];
    // A larger index would not fit in four bits and would spoil the neighbouring pixel.
    if (index > 15) throw std::invalid_argument("EncodeIco: an index beyond the palette");
    return index;
  };
  for (std::uint32_t y = size; y-- > 0;) {
    std::vector<std::uint8_t> row(colour_stride, 0);
    for (std::uint32_t x = 0; x < size; ++x) {
      // Two pixels share a byte, the left one in the high half: indices 3 and 4 give 0x34.
      row[x / 2] |= static_cast<std::uint8_t>(pixel(x, y) << (x % 2 == 0 ? 4 : 0));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  for (std::uint32_t y = size; y-- > 0;) {
    std::vector<std::uint8_t> row(mask_stride, 0);
    for (std::uint32_t x = 0; x < size; ++x) {
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
      if (pixel(x, y) == 0) row[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeIco(const std::array<IconColour, 16>& palette,
                                    std::span<const IconImage> images) {
  std::vector<std::vector<std::uint8_t>> bodies;
  for (const IconImage& image : images) {
    // The directory holds each side in one byte.
    if (image.size < 1 || image.size > 255) {
      throw std::invalid_argument("EncodeIco: an image size outside 1 to 255");
    }
    bodies.push_back(ImageBytes(palette, image));
  }

  std::vector<std::uint8_t> out;
  AppendU16(out, 0);  // reserved
  AppendU16(out, 1);  // an icon, not a cursor
  AppendU16(out, static_cast<std::uint32_t>(images.size()));
  // The first body starts right after the directory: with two images at 6 + 2 * 16 = 38. Each
  // entry then moves the offset on by its body's length.
  auto offset = static_cast<std::uint32_t>(kDirectoryBytes + kEntryBytes * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const auto side = static_cast<std::uint8_t>(images[i].size);
    out.insert(out.end(), {side, side, 16, 0});  // width, height, colours, reserved
    AppendU16(out, 1);                           // planes
    AppendU16(out, 4);                           // bits per pixel
    AppendU32(out, static_cast<std::uint32_t>(bodies[i].size()));
    AppendU32(out, offset);
    offset += static_cast<std::uint32_t>(bodies[i].size());
  }
  for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace huevane::assets

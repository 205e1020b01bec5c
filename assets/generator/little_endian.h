// Byte-level writers for the Windows file formats, which store every field
// little-endian whatever the host.
#pragma once

#include <cstdint>
#include <vector>

namespace huevane::assets {

inline void AppendU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

inline void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  AppendU16(out, value & 0xFFFFu);
  AppendU16(out, value >> 16);
}

// BITMAPINFOHEADER, uncompressed. A positive height means bottom-up rows.
inline void AppendInfoHeader(std::vector<std::uint8_t>& out, std::uint32_t width,
                             std::uint32_t height, std::uint32_t bits_per_pixel,
                             std::uint32_t image_bytes, std::uint32_t colours) {
  AppendU32(out, 40);  // header size
  AppendU32(out, width);
  AppendU32(out, height);
  AppendU16(out, 1);  // planes
  AppendU16(out, bits_per_pixel);
  AppendU32(out, 0);  // BI_RGB
  AppendU32(out, image_bytes);
  AppendU32(out, 0);  // horizontal resolution: none given
  AppendU32(out, 0);  // vertical resolution: none given
  AppendU32(out, colours);
  AppendU32(out, 0);  // every colour is important
}

// Rows of a Windows bitmap start on 4-byte boundaries.
constexpr std::uint32_t RowStride(std::uint32_t width, std::uint32_t bits_per_pixel) {
  return (width * bits_per_pixel + 31u) / 32u * 4u;
}

}  // namespace huevane::assets

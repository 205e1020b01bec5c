/*
 * Expands palette indices into opaque pixels, leaving the transparent ones at the zero the vector
 * starts with.
 */
#include "platform/sdl/icon_pixels.h"

namespace huevane::platform::sdl {

std::vector<std::uint32_t> IconPixels(const assets::IconImage& image,
                                      const std::array<assets::IconColour, 16>& palette) {
  const auto count = static_cast<std::size_t>(image.size) * static_cast<std::size_t>(image.size);
  std::vector<std::uint32_t> pixels(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t index = image.indices[i];
    // An index past the palette's 16 entries is left transparent too, which keeps the lookup in
    // range.
    if (index == 0 || index >= palette.size()) continue;  // transparent: alpha 0
    const assets::IconColour c = palette[index];
    // Red 0x12, green 0x34, blue 0x56 become 0xFF123456.
    pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(c.red) << 16 |
                static_cast<std::uint32_t>(c.green) << 8 | c.blue;
  }
  return pixels;
}

}  // namespace huevane::platform::sdl

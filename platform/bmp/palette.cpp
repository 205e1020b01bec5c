/*
 * Reads the stored palette colours and reduces each to its grey level.
 */
#include "platform/bmp/palette.h"

#include "platform/bmp/grey.h"
#include "platform/bmp/le_bytes.h"

namespace huevane::platform::bmp {

GreyPalette ReadGreyPalette(std::span<const std::uint8_t> file, const Layout& layout) {
  GreyPalette grey{};
  for (std::size_t i = 0; i < layout.palette_count; ++i) {
    // Blue is stored first, so red ends up in bits 16 to 23. A 4-byte entry's last byte is
    // skipped.
    const std::uint32_t bgr =
        LeBytes(file, layout.palette_offset + i * layout.palette_entry_size, 3);
    grey[i] = Luma(static_cast<std::uint8_t>(bgr >> 16), static_cast<std::uint8_t>(bgr >> 8),
                   static_cast<std::uint8_t>(bgr));
  }
  return grey;
}

}  // namespace huevane::platform::bmp

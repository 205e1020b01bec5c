/*
 * Builds the benchmarks' input from fixed constants, so repeated calls return the same indices and
 * colours.
 */
#include "bench/test_frame.h"

#include "palette/palette_build.h"

namespace huevane::bench {

std::vector<std::uint8_t> FrameIndices() {
  std::vector<std::uint8_t> indices(kFramePixels);
  // Must be nonzero: from zero the shifts and xors yield only zero, making every index 0.
  std::uint32_t state = 0x12345678;
  for (auto& index : indices) {  // xorshift32
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    index = static_cast<std::uint8_t>(state >> 24);
  }
  return indices;
}

platform::PaletteTable TintedPalette() {
  platform::PaletteTable palette{};
  BuildShiftedPalette(palette, 10, 0, -20);
  return palette;
}

}  // namespace huevane::bench

// The program's icon as the 32-bit pixels SDL takes for a window icon.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/icon.h"

namespace huevane::platform::sdl {

// One 0xAARRGGBB pixel per icon pixel, row-major; index 0 is fully
// transparent, the others opaque.
std::vector<std::uint32_t> IconPixels(const assets::IconImage& image,
                                      const std::array<assets::IconColour, 16>& palette);

}  // namespace huevane::platform::sdl

// The program's icon: three discs, red, green and blue, overlapping on a dark
// rounded square, where they mix as coloured lights do, as the palette's
// three ramps mix on screen.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "assets/icon.h"

namespace huevane::assets {

struct IconArt {
  std::array<IconColour, 16> palette;  // entry 0 is transparent, and black
  std::vector<std::uint8_t> large;     // 32 x 32 indices, top row first
  std::vector<std::uint8_t> small;     // 16 x 16
};

// The design drawn at size x size pixels: each pixel is the palette entry
// nearest to the average colour of its area, or 0 where it lies mostly
// outside the rounded square.
std::vector<std::uint8_t> DrawIcon(int size);

IconArt DrawIconArt();

}  // namespace huevane::assets

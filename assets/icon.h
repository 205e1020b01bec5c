// The program's icon: one design at 32x32 and 16x16, 16 colours.
#pragma once

#include <array>
#include <cstdint>

namespace huevane::assets {

struct IconColour {
  std::uint8_t red, green, blue;
};

struct IconImage {
  int size;                     // width and height in pixels
  const std::uint8_t* indices;  // size * size indices into kIconPalette, top row first
};

// Index 0 is transparent; 1 to 15 are opaque.
extern const std::array<IconColour, 16> kIconPalette;
extern const IconImage kIcon32;
extern const IconImage kIcon16;

}  // namespace huevane::assets

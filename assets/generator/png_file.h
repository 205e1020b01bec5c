// Writes the icon as a PNG file, for the desktop's icon theme.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "assets/icon.h"

namespace huevane::assets {

// The icon theme's sizes the generator draws.
inline constexpr std::array<int, 6> kThemeIconSizes{16, 32, 48, 64, 128, 256};

// A 4-bit palette PNG of the image: the 16 colours in PLTE, entry 0 made
// fully transparent by tRNS, every row unfiltered (filters rarely help
// palette images), compressed at zlib's best level. Throws
// std::invalid_argument for an index beyond the palette or a size below 1.
std::vector<std::uint8_t> EncodeIconPng(const std::array<IconColour, 16>& palette,
                                        const IconImage& image);

}  // namespace huevane::assets

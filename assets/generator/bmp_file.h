// Writes a grey picture as the 8-bit Windows bitmap the program loads.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/generator/picture.h"

namespace huevane::assets {

// Uncompressed, bottom-up, BITMAPINFOHEADER, 256-entry grey-ramp palette
// (entry i is (i, i, i)), so every index reads as its own grey level.
std::vector<std::uint8_t> EncodeGreyBmp(const GreyImage& image);

}  // namespace huevane::assets

// Writes the icon as a Windows icon file, for a Windows resource.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "assets/icon.h"

namespace huevane::assets {

// One image entry per element of `images`, in that order, each at 4 bits per
// pixel with the shared 16-colour palette and an AND mask that is set exactly
// where the index is 0 (whose colour must be black for the screen to show
// through unchanged).
std::vector<std::uint8_t> EncodeIco(const std::array<IconColour, 16>& palette,
                                    std::span<const IconImage> images);

}  // namespace huevane::assets

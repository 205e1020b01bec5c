// The grey level of every index a picture's pixels can hold.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/bmp/layout.h"

namespace huevane::platform::bmp {

using GreyPalette = std::array<std::uint8_t, 256>;

// Indices beyond the palette read as black. `file` holds at least the
// palette, which ParseLayout placed within it.
GreyPalette ReadGreyPalette(std::span<const std::uint8_t> file, const Layout& layout);

}  // namespace huevane::platform::bmp

// Anti-aliased text of the dialog font drawn into canvas pixels.
#pragma once

#include <cstdint>
#include <string_view>

#include "assets/font.h"
#include "platform/sdl/canvas_pixels.h"

namespace huevane::platform::sdl {

// c over background, mixed by coverage (0 to 255), channel by channel.
// Colours are 0xRRGGBB.
std::uint32_t Mix(std::uint32_t background, std::uint32_t colour, std::uint8_t coverage);

// Draws line with its pen starting at x on the baseline, in colour over a
// background of that colour; glyphs are cut to the pixels.
void DrawText(const CanvasPixels& pixels, const PixelPacking& packing, const assets::Font& font,
              int x, int baseline, std::string_view line, std::uint32_t colour,
              std::uint32_t background);

}  // namespace huevane::platform::sdl

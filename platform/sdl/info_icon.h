// The information icon of the message box, drawn by the program: a blue disc
// with a white "i", anti-aliased by supersampling.
#pragma once

#include <cstdint>

#include "platform/sdl/canvas_pixels.h"

namespace huevane::platform::sdl {

// The colour (0xRRGGBB) of pixel (x, y) of the icon at size x size pixels,
// over background.
std::uint32_t InfoIconPixel(int x, int y, int size, std::uint32_t background);

// Draws the icon with its top-left corner at (left, top), cut to the pixels.
void DrawInfoIcon(const CanvasPixels& pixels, const PixelPacking& packing, int left, int top,
                  int size, std::uint32_t background);

}  // namespace huevane::platform::sdl

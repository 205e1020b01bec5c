// Draws the message box into canvas pixels.
#pragma once

#include "assets/font.h"
#include "platform/sdl/box_layout.h"
#include "platform/sdl/canvas_pixels.h"

namespace huevane::platform::sdl {

struct ButtonLook {
  bool hover = false;    // the pointer is over it
  bool pressed = false;  // held down with the pointer on it
  friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
};

// The whole box: background, icon, lines, strip and button. The pixels may
// be larger than the box (the rest is background).
void PaintBox(const CanvasPixels& pixels, const PixelPacking& packing, const assets::Font& font,
              const BoxLayout& box, ButtonLook look);

// Only the button, within box.button.
void PaintButton(const CanvasPixels& pixels, const PixelPacking& packing, const assets::Font& font,
                 const BoxLayout& box, ButtonLook look);

}  // namespace huevane::platform::sdl

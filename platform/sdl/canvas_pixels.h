// The 32-bit pixels of a canvas, and how a colour is packed into one.
#pragma once

#include <SDL2/SDL_pixels.h>

#include <cstddef>
#include <cstdint>

namespace huevane::platform::sdl {

struct CanvasPixels {
  std::uint32_t* data = nullptr;
  std::size_t pitch = 0;  // bytes from one row to the next
  int width = 0;
  int height = 0;
  // The contents were lost (a new canvas, or the window's size changed):
  // everything must be drawn again before the next present.
  bool fresh = false;

  std::uint32_t* Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(data) +
                                            static_cast<std::size_t>(y) * pitch);
  }
};

// Where the 8-bit channels sit in a 32-bit pixel; alpha, where the format
// has it, is opaque.
struct PixelPacking {
  int redShift = 16;
  int greenShift = 8;
  int blueShift = 0;
  std::uint32_t opaque = 0;

  // format must be a 32-bit format with 8-bit channels.
  static PixelPacking Of(const SDL_PixelFormat& format) {
    return {format.Rshift, format.Gshift, format.Bshift, format.Amask};
  }
  friend bool operator==(const PixelPacking&, const PixelPacking&) = default;

  // rgb is 0xRRGGBB.
  std::uint32_t Pack(std::uint32_t rgb) const {
    return ((rgb >> 16) & 0xFF) << redShift | ((rgb >> 8) & 0xFF) << greenShift |
           (rgb & 0xFF) << blueShift | opaque;
  }
};

}  // namespace huevane::platform::sdl

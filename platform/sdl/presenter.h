// Puts the 8-bit screen into the window: palette lookup and scaling into the
// window's canvas, then the upload of what changed.
#pragma once

#include <SDL2/SDL_video.h>

#include <cstdint>
#include <optional>
#include <span>

#include "platform/sdl/canvas_pixels.h"
#include "platform/sdl/frame_convert.h"
#include "platform/sdl/window_canvas.h"
#include "platform/types.h"

namespace huevane::platform::sdl {

class Presenter {
 public:
  // Makes the window's canvas, so before the window is shown. Throws
  // Failure.
  explicit Presenter(SDL_Window* window);

  // Shows indices (width x height) through palette. repaintAll: the window's
  // contents are unknown, the bars around the picture too. Throws Failure.
  void Present(std::span<const std::uint8_t> indices, int width, int height,
               const PaletteTable& palette, bool repaintAll);

  CanvasPath path() const { return canvas_.path(); }

 private:
  WindowCanvas canvas_;
  // The conversion for the canvas's size and the frame's.
  FrameLayout layout_;
  std::optional<PixelPacking> packedFor_;
  std::optional<PaletteTable> coloursFor_;
  ColourTable colours_{};
  std::uint32_t black_ = 0;
};

}  // namespace huevane::platform::sdl

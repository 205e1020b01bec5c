// Puts the 8-bit screen into the window: palette lookup and scaling into the
// window's canvas, then the upload of what changed.
#pragma once

#include <SDL2/SDL_video.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/sdl/canvas_pixels.h"
#include "platform/sdl/frame_convert.h"
#include "platform/sdl/window_canvas.h"
#include "platform/sdl/x11_picture_image.h"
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
  // Whether frames where only the picture changed put its own image.
  bool putsPictureApart() const { return picture_ != nullptr; }

 private:
  // Where only the picture changed: its own image to convert into and put,
  // if the window system gives one (made at the first such frame).
  x11::PictureImage* PictureImage();

  SDL_Window* window_;
  WindowCanvas canvas_;
  std::unique_ptr<x11::PictureImage> picture_;
  bool pictureTried_ = false;
  // The conversion for the canvas's size and the frame's.
  FrameLayout layout_;
  std::optional<PixelPacking> packedFor_;
  std::optional<PaletteTable> coloursFor_;
  ColourTable colours_{};
  std::uint32_t black_ = 0;
};

}  // namespace huevane::platform::sdl

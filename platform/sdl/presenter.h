// Puts the 8-bit screen into the window: palette lookup and scaling into the
// window surface, then the upload.
#pragma once

#include <SDL2/SDL_video.h>

#include <cstdint>
#include <optional>
#include <span>

#include "platform/sdl/frame_convert.h"
#include "platform/types.h"

namespace huevane::platform::sdl {

class Presenter {
 public:
  explicit Presenter(SDL_Window* window) : window_(window) {}
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Shows indices (width x height) through palette. repaintAll: the window's
  // contents are unknown, the bars around the picture too. Throws Failure.
  void Present(std::span<const std::uint8_t> indices, int width, int height,
               const PaletteTable& palette, bool repaintAll);

 private:
  // Returns whether the layout or the target's format or memory is new.
  bool PrepareTarget(SDL_Surface* windowSurface, int width, int height);
  void PrepareColours(const SDL_PixelFormat* format, const PaletteTable& palette);

  SDL_Window* window_;
  // The conversion for the current window surface and frame size.
  FrameLayout layout_;
  std::uint32_t targetFormat_ = 0;
  std::optional<PaletteTable> coloursFor_;
  ColourTable colours_{};
  std::uint32_t black_ = 0;
  // The pixels the bars were last drawn on.
  const void* barsOn_ = nullptr;
  // A 32-bit copy of the window for window surfaces of other depths.
  SDL_Surface* staging_ = nullptr;
};

}  // namespace huevane::platform::sdl

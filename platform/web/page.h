// What the screen needs of the page: the canvas that fills it, and full
// screen. The browser's page implements it (browser_page.cpp); tests give
// one of their own.
#pragma once

#include <cstdint>
#include <span>

namespace huevane::platform::web {

// A size in device pixels.
struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

class Page {
 public:
  virtual ~Page() = default;

  // The canvas's box on screen, in device pixels: the size its backing
  // store must have to be shown pixel for pixel.
  virtual PixelSize CanvasBox() = 0;
  // Gives the canvas's backing store this size and makes it all black.
  virtual void ClearCanvas(PixelSize size) = 0;
  // Draws width x height pixels (RGBA bytes, row after row) with their top
  // left corner at (left, top) of the backing store.
  virtual void DrawPixels(std::span<const std::uint32_t> rgba, int left, int top, int width,
                          int height) = 0;

  // Asks for full screen and for Escape in it; the answers come as events.
  virtual void RequestFullscreen() = 0;
  virtual void ExitFullscreen() = 0;
};

}  // namespace huevane::platform::web

// The picture rectangle's own shared-memory image on X11, for frames where
// only the picture changed. SDL puts a part of its whole-window image row
// by row on the X server, which costs about as much as the whole window;
// an image exactly the picture's size goes to the server in one piece.
#pragma once

#include <SDL2/SDL_video.h>

#include <memory>
#include <optional>

#include "platform/sdl/canvas_pixels.h"

namespace huevane::platform::sdl::x11 {

class PictureImage {
 public:
  // For window on a local X server with shared memory whose visual packs
  // 32-bit pixels as packing says; otherwise none (the caller then uploads
  // through the window canvas).
  static std::unique_ptr<PictureImage> For(SDL_Window* window, const PixelPacking& packing);
  ~PictureImage();
  PictureImage(const PictureImage&) = delete;
  PictureImage& operator=(const PictureImage&) = delete;

  // Pixels width x height to convert into, kept while the size stays;
  // none when the server refuses an image of that size.
  std::optional<CanvasPixels> Pixels(int width, int height);
  // Shows the pixels at (left, top) of the window and waits until the
  // server has read them, so the next frame may be written.
  void Put(int left, int top);

 private:
  struct Native;
  explicit PictureImage(std::unique_ptr<Native> native);
  void Release();

  std::unique_ptr<Native> native_;
};

}  // namespace huevane::platform::sdl::x11

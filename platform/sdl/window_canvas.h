// 32-bit pixels to draw into for one SDL window, and their presentation:
// the window surface where SDL gives one (X11 with framebuffer acceleration
// off: shared memory, the cheapest path for software pixels), else a renderer
// with a streaming texture the size of the window (native Wayland, where the
// window surface is NULL). Pixels are shown one to one, never filtered.
#pragma once

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_video.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/sdl/canvas_pixels.h"

namespace huevane::platform::sdl {

enum class CanvasPath { kWindowSurface, kRenderer };

// Why no canvas can draw on this window, if that is so: a window of 8 bits
// per pixel shows its pixels through a colour map, which SDL gives no way to
// fill (SDL does not even name the format of such a screen).
std::optional<std::string> WhyUndrawable(SDL_Window* window);

class WindowCanvas {
 public:
  // Chooses the path for window (wanted forces one). A renderer may make SDL
  // recreate the native window (to give it an OpenGL context), so make the
  // canvas before the window is shown or its native handle is taken.
  // Failures name operation. Throws Failure, also for a window no canvas
  // can draw on (WhyUndrawable).
  WindowCanvas(SDL_Window* window, std::string operation,
               std::optional<CanvasPath> wanted = std::nullopt);
  ~WindowCanvas();
  WindowCanvas(const WindowCanvas&) = delete;
  WindowCanvas& operator=(const WindowCanvas&) = delete;

  CanvasPath path() const { return path_; }

  // The pixels, the size of the window's drawable area now; valid until the
  // next call of Pixels or the next event pump. After a size change they are
  // new (fresh, black). Throws Failure.
  CanvasPixels Pixels();
  // How colours are packed into the pixels Pixels gave.
  const PixelPacking& packing() const { return packing_; }
  const SDL_PixelFormat& format() const { return *format_; }

  // Shows the whole canvas, or only the given rectangles of it (cut to the
  // canvas). Throws Failure.
  void Present();
  void Present(std::span<const SDL_Rect> rects);

 private:
  CanvasPixels SurfacePixels();
  CanvasPixels RendererPixels();
  void PresentSurface(std::span<const SDL_Rect> rects);
  void PresentRenderer(std::span<const SDL_Rect> rects);
  [[noreturn]] void Fail() const;

  SDL_Window* window_;
  std::string operation_;
  CanvasPath path_;
  const SDL_PixelFormat* format_ = nullptr;
  PixelPacking packing_;

  // Window surface: the one the pixels were last given from, and a 32-bit
  // stand-in for window surfaces of other depths.
  SDL_Surface* surface_ = nullptr;
  SDL_Surface* staging_ = nullptr;

  // Renderer: the texture and the pixels it is updated from.
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_PixelFormat* textureFormat_ = nullptr;
  std::vector<std::uint32_t> buffer_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace huevane::platform::sdl

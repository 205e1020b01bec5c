/*
 * Gives callers a block of 32-bit pixels and carries the drawn rectangles to an SDL window. The
 * constructor settles one path for the object's life: the window's surface, with a staging surface
 * where that cannot be written directly, or a renderer fed from a buffer through a streaming
 * texture. Pixels checks the size on each call, rebuilds what no longer fits and records the size;
 * Present relies on that record. So Pixels must run before Present can show anything, and again
 * after a resize.
 */
#include "platform/sdl/window_canvas.h"

#include <SDL2/SDL.h>

#include <string>
#include <utility>

#include "platform/constants.h"
#include "platform/failure.h"
#include "platform/sdl/sdl_failure.h"

namespace huevane::platform::sdl {
namespace {

// The rectangles that lie on a width x height canvas, cut to it.
std::vector<SDL_Rect> OnCanvas(std::span<const SDL_Rect> rects, int width, int height) {
  // On a 100 x 50 canvas, {90, 40, 20, 20} is cut to {90, 40, 10, 10}, while {100, 0, 5, 5} has no
  // overlap and is dropped.
  const SDL_Rect whole{0, 0, width, height};
  std::vector<SDL_Rect> out;
  out.reserve(rects.size());
  for (const SDL_Rect& rect : rects) {
    SDL_Rect cut{};
    if (SDL_IntersectRect(&rect, &whole, &cut) == SDL_TRUE) out.push_back(cut);
  }
  return out;
}

// Callers get a bare std::uint32_t pointer and never lock, so both conditions must hold before the
// window's own pixels are handed out.
bool Direct(const SDL_Surface* surface) {
  return surface->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(surface);
}

}  // namespace

std::optional<std::string> WhyUndrawable(SDL_Window* window) {
  const std::uint32_t format = SDL_GetWindowPixelFormat(window);
  if (format == SDL_PIXELFORMAT_UNKNOWN) {
    return "this screen's windows have a pixel format SDL cannot draw into, such as a "
           "colour-mapped one";
  }
  // 16-bit RGB565 passes; 8-bit RGB332 is not indexed but fails on its depth.
  if (SDL_ISPIXELFORMAT_INDEXED(format) || SDL_BITSPERPIXEL(format) < 15) {
    return "this screen's windows have " + std::to_string(SDL_BITSPERPIXEL(format)) +
           " bits per pixel, and drawing needs 15 or more";
  }
  return std::nullopt;
}

WindowCanvas::WindowCanvas(SDL_Window* window, std::string operation,
                           std::optional<CanvasPath> wanted)
    : window_(window), operation_(std::move(operation)), path_(CanvasPath::kWindowSurface) {
  if (auto why = WhyUndrawable(window_)) throw Failure(operation_, status::kUnsupportedMode, *why);
  // An empty wanted differs from kRenderer, so the window surface is tried first and its absence
  // falls through to the renderer. Only a forced kWindowSurface makes that absence a failure.
  if (wanted != CanvasPath::kRenderer) {
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
      // This makes packing() usable before the first Pixels call. surface_ stays null, so that
      // first call still reports fresh pixels.
      format_ = surface->format;
      packing_ = PixelPacking::Of(*format_);
      return;
    }
    if (wanted == CanvasPath::kWindowSurface) {
      const std::string why = SDL_GetError();
      throw Failure(operation_, status::kGeneric,
                    "the video driver gives this window no window surface" +
                        (why.empty() ? std::string() : ": " + why));
    }
  }
  path_ = CanvasPath::kRenderer;
  // No vsync: a present never waits for the display (a hidden Wayland window
  // would make it wait long); the compositor shows whole frames anyway.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) Fail();
  textureFormat_ = SDL_AllocFormat(SDL_PIXELFORMAT_XRGB8888);
  if (textureFormat_ == nullptr) Fail();
  format_ = textureFormat_;
  packing_ = PixelPacking::Of(*format_);
}

WindowCanvas::~WindowCanvas() {
  // The texture must go before the renderer that made it. surface_ is not freed here because it
  // belongs to the window.
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  SDL_FreeFormat(textureFormat_);
  SDL_FreeSurface(staging_);
}

void WindowCanvas::Fail() const {
  ThrowSdlFailure(operation_, status::kGeneric);
}

CanvasPixels WindowCanvas::Pixels() {
  return path_ == CanvasPath::kWindowSurface ? SurfacePixels() : RendererPixels();
}

CanvasPixels WindowCanvas::SurfacePixels() {
  // SDL makes a new window surface after a resize; asking is cheap otherwise.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) Fail();
  // The size is compared as well as the pointer, since a new surface may land at the old one's
  // address.
  bool fresh = surface != surface_ || surface->w != width_ || surface->h != height_;
  surface_ = surface;
  width_ = surface->w;
  height_ = surface->h;
  SDL_Surface* target = surface;
  if (Direct(surface)) {
    // PresentSurface takes a non-null staging_ as the sign to copy from it, so it must be null
    // while callers draw straight into the window surface.
    SDL_FreeSurface(staging_);
    staging_ = nullptr;
  } else {
    if (staging_ == nullptr || staging_->w != width_ || staging_->h != height_) {
      SDL_FreeSurface(staging_);
      staging_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_XRGB8888);
      if (staging_ == nullptr) Fail();
      fresh = true;
    }
    target = staging_;
  }
  // A new window surface may have another format, so the packing is worked out again; colours
  // packed before this call may no longer fit.
  format_ = target->format;
  packing_ = PixelPacking::Of(*format_);
  if (fresh) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  return {static_cast<std::uint32_t*>(target->pixels), static_cast<std::size_t>(target->pitch),
          width_, height_, fresh};
}

CanvasPixels WindowCanvas::RendererPixels() {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) Fail();
  bool fresh = false;
  if (texture_ == nullptr || width != width_ || height != height_) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    width_ = width;
    height_ = height;
    // This can move the storage, so pointers from an earlier Pixels call are dead. For a 0-sized
    // drawable the buffer is empty, no texture is made, and PresentRenderer returns early.
    buffer_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    if (width > 0 && height > 0) {
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   width, height);
      if (texture_ == nullptr) Fail();
      SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    fresh = true;
  }
  // The row length is in bytes: 640 pixels wide gives 2560.
  return {buffer_.data(), static_cast<std::size_t>(width_) * 4, width_, height_, fresh};
}

void WindowCanvas::Present() {
  const SDL_Rect whole{0, 0, width_, height_};
  Present(std::span<const SDL_Rect>(&whole, 1));
}

void WindowCanvas::Present(std::span<const SDL_Rect> rects) {
  if (path_ == CanvasPath::kWindowSurface) {
    PresentSurface(rects);
  } else {
    PresentRenderer(rects);
  }
}

void WindowCanvas::PresentSurface(std::span<const SDL_Rect> rects) {
  if (surface_ == nullptr) return;  // nothing drawn yet
  const std::vector<SDL_Rect> cut = OnCanvas(rects, width_, height_);
  if (cut.empty()) return;
  if (staging_ != nullptr) {
    for (SDL_Rect rect : cut) {
      // SDL writes the clipped destination back into the rectangle it is given, so it gets a copy.
      SDL_Rect to = rect;
      if (SDL_BlitSurface(staging_, &rect, surface_, &to) != 0) Fail();
    }
  }
  if (SDL_UpdateWindowSurfaceRects(window_, cut.data(), static_cast<int>(cut.size())) != 0) Fail();
}

void WindowCanvas::PresentRenderer(std::span<const SDL_Rect> rects) {
  if (texture_ == nullptr) return;  // nothing to show on an empty drawable
  // When no rectangle is left, the unchanged texture is still presented, whereas PresentSurface
  // returns without doing anything.
  for (const SDL_Rect& rect : OnCanvas(rects, width_, height_)) {
    // At width 640, a rectangle at x 10, y 2 starts at index 2 * 640 + 10 = 1290. The pitch below
    // is that of a full canvas row, because the rectangle's rows lie that far apart.
    const std::uint32_t* first =
        buffer_.data() + static_cast<std::size_t>(rect.y) * static_cast<std::size_t>(width_) +
        static_cast<std::size_t>(rect.x);
    if (SDL_UpdateTexture(texture_, &rect, first, width_ * 4) != 0) Fail();
  }
  // The whole texture each time: what a renderer presented before is gone.
  if (SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) Fail();
  SDL_RenderPresent(renderer_);
}

}  // namespace huevane::platform::sdl

#include "platform/sdl/presenter.h"

#include <SDL2/SDL.h>

#include "platform/constants.h"
#include "platform/sdl/sdl_failure.h"

namespace huevane::platform::sdl {

Presenter::~Presenter() {
  SDL_FreeSurface(staging_);
}

bool Presenter::PrepareTarget(SDL_Surface* windowSurface, int width, int height) {
  bool changed = false;
  if (layout_.sourceWidth != width || layout_.sourceHeight != height ||
      layout_.outputWidth != windowSurface->w || layout_.outputHeight != windowSurface->h) {
    layout_ = FitFrame(width, height, windowSurface->w, windowSurface->h);
    changed = true;
  }
  const bool direct = windowSurface->format->BytesPerPixel == 4;
  if (direct) {
    SDL_FreeSurface(staging_);
    staging_ = nullptr;
  } else if (staging_ == nullptr || staging_->w != windowSurface->w ||
             staging_->h != windowSurface->h) {
    SDL_FreeSurface(staging_);
    staging_ = SDL_CreateRGBSurfaceWithFormat(0, windowSurface->w, windowSurface->h, 32,
                                              SDL_PIXELFORMAT_XRGB8888);
    if (staging_ == nullptr) ThrowSdlFailure("Flip", status::kOutOfMemory);
    changed = true;
  }
  const SDL_PixelFormat* format = direct ? windowSurface->format : staging_->format;
  if (format->format != targetFormat_) {
    targetFormat_ = format->format;
    coloursFor_.reset();
    black_ = SDL_MapRGB(format, 0, 0, 0);
    changed = true;
  }
  return changed;
}

void Presenter::PrepareColours(const SDL_PixelFormat* format, const PaletteTable& palette) {
  if (coloursFor_ == palette) return;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours_[i] = SDL_MapRGB(format, palette[i].peRed, palette[i].peGreen, palette[i].peBlue);
  }
  coloursFor_ = palette;
}

void Presenter::Present(std::span<const std::uint8_t> indices, int width, int height,
                        const PaletteTable& palette, bool repaintAll) {
  // SDL makes a new window surface after a resize; asking is cheap otherwise.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) ThrowSdlFailure("Flip", status::kGeneric);
  const bool newTarget = PrepareTarget(surface, width, height);
  SDL_Surface* target = staging_ != nullptr ? staging_ : surface;
  PrepareColours(target->format, palette);

  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0)
    ThrowSdlFailure("Flip", status::kGeneric);
  auto* pixels = static_cast<std::uint32_t*>(target->pixels);
  const auto pitch = static_cast<std::size_t>(target->pitch);
  // The bars never change: drawn again only for a new target or layout, or
  // when the window's contents are unknown.
  if (newTarget || repaintAll || barsOn_ != target->pixels)
    DrawBars(layout_, black_, pixels, pitch);
  ConvertPicture(layout_, indices, colours_, pixels, pitch);
  barsOn_ = target->pixels;
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (staging_ != nullptr && SDL_BlitSurface(staging_, nullptr, surface, nullptr) != 0) {
    ThrowSdlFailure("Flip", status::kGeneric);
  }
  if (SDL_UpdateWindowSurface(window_) != 0) ThrowSdlFailure("Flip", status::kGeneric);
}

}  // namespace huevane::platform::sdl

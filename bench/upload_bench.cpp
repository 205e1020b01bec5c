// Ways to put a converted 640x480 frame on an X server, each timed from the
// conversion to the frame having reached the server (SDL waits for it): the
// measurement behind the backend's choice of the window surface over XShm.
// They need an X server in DISPLAY whose screen is 640x480 (bench/run.sh
// starts one) and are skipped without one.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/test_frame.h"

namespace huevane::bench {
namespace {

// SDL's video on the X server, one window over the screen, ended with the
// object.
class XWindow {
 public:
  explicit XWindow(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
      state.SkipWithError("needs an X server in DISPLAY (bench/run.sh starts one)");
      return;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      state.SkipWithError(SDL_GetError());
      return;
    }
    window_ = SDL_CreateWindow("huevane-bench", 0, 0, kFrameWidth, kFrameHeight,
                               SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (window_ == nullptr) state.SkipWithError(SDL_GetError());
  }
  ~XWindow() {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  XWindow(const XWindow&) = delete;
  XWindow& operator=(const XWindow&) = delete;

  SDL_Window* get() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
};

// The frame loop's conversion with a colour table that changes every frame,
// as while a key is held.
class Frames {
 public:
  explicit Frames(std::uint32_t format)
      : indices_(FrameIndices()),
        layout_(FitFrame(kFrameWidth, kFrameHeight, kFrameWidth, kFrameHeight)),
        format_(SDL_AllocFormat(format)) {}
  ~Frames() { SDL_FreeFormat(format_); }
  Frames(const Frames&) = delete;
  Frames& operator=(const Frames&) = delete;

  void Convert(void* pixels, int pitch) {
    ++frame_;
    for (std::size_t i = 0; i < colours_.size(); ++i) {
      const auto level = static_cast<Uint8>(i + frame_);
      colours_[i] = SDL_MapRGB(format_, level, static_cast<Uint8>(i), static_cast<Uint8>(i));
    }
    ConvertFrame(layout_, indices_, colours_, SDL_MapRGB(format_, 0, 0, 0),
                 static_cast<std::uint32_t*>(pixels), static_cast<std::size_t>(pitch));
  }

 private:
  std::vector<std::uint8_t> indices_;
  FrameLayout layout_;
  SDL_PixelFormat* format_;
  ColourTable colours_{};
  std::size_t frame_ = 0;
};

// The window surface, backed as SDL_HINT_FRAMEBUFFER_ACCELERATION says: "0"
// is X's shared-memory image (what the backend uses), a renderer's name puts
// a texture of that renderer behind it.
void BM_PresentWindowSurface(benchmark::State& state, const char* acceleration) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, acceleration);
  XWindow window(state);
  if (window.get() == nullptr) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window.get());
  if (surface == nullptr || surface->format->BytesPerPixel != 4) {
    state.SkipWithError(surface == nullptr ? SDL_GetError() : "the window surface is not 32-bit");
    return;
  }
  Frames frames(surface->format->format);
  for (auto _ : state) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    frames.Convert(surface->pixels, surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (SDL_UpdateWindowSurface(window.get()) != 0) {
      state.SkipWithError(SDL_GetError());
      break;
    }
  }
}
BENCHMARK_CAPTURE(BM_PresentWindowSurface, xshm, "0")->UseRealTime();
BENCHMARK_CAPTURE(BM_PresentWindowSurface, software, "software")->UseRealTime();
BENCHMARK_CAPTURE(BM_PresentWindowSurface, opengl, "opengl")->UseRealTime();

// A renderer with a streaming texture, converted straight into the locked
// texture, then copied and presented; no vsync.
void BM_PresentRenderer(benchmark::State& state, const char* driver) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
  // The software renderer draws into the window surface: over XShm.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  XWindow window(state);
  if (window.get() == nullptr) return;
  SDL_Renderer* renderer = SDL_CreateRenderer(window.get(), -1, 0);
  SDL_Texture* texture = renderer == nullptr ? nullptr
                                             : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                                 SDL_TEXTUREACCESS_STREAMING,
                                                                 kFrameWidth, kFrameHeight);
  if (texture == nullptr) {
    state.SkipWithError(SDL_GetError());
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    return;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  state.SetLabel(info.name);
  Frames frames(SDL_PIXELFORMAT_ARGB8888);
  for (auto _ : state) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
      state.SkipWithError(SDL_GetError());
      break;
    }
    frames.Convert(pixels, pitch);
    SDL_UnlockTexture(texture);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
}
BENCHMARK_CAPTURE(BM_PresentRenderer, software, "software")->UseRealTime();
BENCHMARK_CAPTURE(BM_PresentRenderer, opengl, "opengl")->UseRealTime();

}  // namespace
}  // namespace huevane::bench

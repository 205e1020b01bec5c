// The window canvas's cost per frame on each of its paths: every pixel
// written (a value that changes each frame) and the whole canvas presented,
// timed until SDL returns from presenting. They need a display and are
// skipped without one, or where a path is not offered (no window surface on
// native Wayland): bench/run.sh -s 1920x1080 runs them on an X server, with
// -w on weston.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/failure.h"
#include "platform/sdl/window_canvas.h"

namespace huevane::bench {
namespace {

using platform::sdl::CanvasPath;
using platform::sdl::CanvasPixels;
using platform::sdl::WindowCanvas;

void BM_CanvasFrame(benchmark::State& state, CanvasPath path) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    state.SkipWithError("needs a display (bench/canvas.sh starts one)");
    return;
  }
  // As the backend starts video: the window surface over shared memory on X11.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("huevane-bench", 0, 0, width, height,
                                        SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
  std::optional<WindowCanvas> canvas;
  try {
    if (window == nullptr) throw platform::Failure("SDL_CreateWindow", 0, SDL_GetError());
    canvas.emplace(window, "Bench", path);
    SDL_ShowWindow(window);
    state.SetLabel(SDL_GetCurrentVideoDriver());
    std::uint32_t frame = 0;
    for (auto _ : state) {
      SDL_PumpEvents();
      const CanvasPixels pixels = canvas->Pixels();
      const std::uint32_t value = canvas->packing().Pack(0x010203u * (++frame & 0x3F));
      for (int y = 0; y < pixels.height; ++y) std::fill_n(pixels.Row(y), pixels.width, value);
      canvas->Present();
    }
  } catch (const platform::Failure& failure) {
    state.SkipWithError(failure.what());
  }
  canvas.reset();
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_Quit();
}
BENCHMARK_CAPTURE(BM_CanvasFrame, surface, CanvasPath::kWindowSurface)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CanvasFrame, renderer, CanvasPath::kRenderer)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace huevane::bench

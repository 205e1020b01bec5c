// One 640x480 frame of indices into 32-bit pixels: the backend's conversion,
// what SDL's own blit would do instead, and the memory bandwidth that bounds
// both (a memcpy of the converted frame).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/test_frame.h"

namespace huevane::bench {
namespace {

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

ColourTable ArgbColours(const platform::PaletteTable& palette) {
  SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
  ColourTable colours{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours[i] = SDL_MapRGB(format, palette[i].peRed, palette[i].peGreen, palette[i].peBlue);
  }
  SDL_FreeFormat(format);
  return colours;
}

// The conversion Flip runs, into an output of outputWidth x outputHeight
// (the window's size): 640x480 is one to one, larger windows scale.
void ConvertInto(benchmark::State& state, int outputWidth, int outputHeight) {
  const std::vector<std::uint8_t> indices = FrameIndices();
  const ColourTable colours = ArgbColours(TintedPalette());
  const FrameLayout layout = FitFrame(kFrameWidth, kFrameHeight, outputWidth, outputHeight);
  const auto outputPixels = static_cast<std::size_t>(outputWidth) * std::size_t(outputHeight);
  std::vector<std::uint32_t> output(outputPixels);
  const std::size_t pitch = static_cast<std::size_t>(outputWidth) * sizeof(std::uint32_t);
  for (auto _ : state) {
    ConvertFrame(layout, indices, colours, 0xFF000000, output.data(), pitch);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(outputPixels * sizeof(std::uint32_t)));
}

void BM_FrameConvert(benchmark::State& state) {
  ConvertInto(state, kFrameWidth, kFrameHeight);
}
BENCHMARK(BM_FrameConvert);

// Desktops the window may cover: 1.6 times with no bars, and 2.25 times with
// bars left and right.
void BM_FrameConvertScaled(benchmark::State& state) {
  ConvertInto(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_FrameConvertScaled)->Args({1024, 768})->Args({1920, 1080});

void BM_SdlBlitConvert(benchmark::State& state) {
  const std::vector<std::uint8_t> indices = FrameIndices();
  const platform::PaletteTable palette = TintedPalette();
  Surface source(
      SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 8, SDL_PIXELFORMAT_INDEX8));
  Surface target(
      SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!source || !target) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Color colours[256];
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours[i] = {palette[i].peRed, palette[i].peGreen, palette[i].peBlue, 255};
  }
  SDL_SetPaletteColors(source->format->palette, colours, 0, 256);
  for (int y = 0; y < kFrameHeight; ++y) {
    std::memcpy(static_cast<std::uint8_t*>(source->pixels) + y * source->pitch,
                indices.data() + static_cast<std::size_t>(y) * kFrameWidth, kFrameWidth);
  }
  for (auto _ : state) {
    if (SDL_BlitSurface(source.get(), nullptr, target.get(), nullptr) != 0) {
      state.SkipWithError(SDL_GetError());
      break;
    }
    benchmark::DoNotOptimize(target->pixels);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(kOutputBytes));
}
BENCHMARK(BM_SdlBlitConvert);

void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<std::uint8_t> from(kOutputBytes, 0x5A);
  std::vector<std::uint8_t> to(kOutputBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kOutputBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(kOutputBytes));
}
BENCHMARK(BM_MemcpyFrame);

}  // namespace
}  // namespace huevane::bench

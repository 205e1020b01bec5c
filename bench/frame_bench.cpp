// One 640x480 frame of indices into 32-bit pixels: the backend's conversion,
// what SDL's own blit would do instead, and the memory bandwidth that bounds
// both (a memcpy of the converted frame); the conversion scaled to desktop
// sizes beside the bound at each (a memset of the output and of the picture).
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

// An output of the window's size, and the conversion's layout for it.
struct Output {
  Output(int width, int height)
      : layout(FitFrame(kFrameWidth, kFrameHeight, width, height)),
        pitch(static_cast<std::size_t>(width) * sizeof(std::uint32_t)),
        pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}
  std::uint32_t* Row(int y) {
    return pixels.data() +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(layout.outputWidth);
  }
  std::size_t PictureBytes() const {
    return static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height) *
           sizeof(std::uint32_t);
  }
  FrameLayout layout;
  std::size_t pitch;
  std::vector<std::uint32_t> pixels;
};

void SetBytes(benchmark::State& state, std::size_t bytesPerIteration) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytesPerIteration));
}

int Width(const benchmark::State& state) {
  return static_cast<int>(state.range(0));
}
int Height(const benchmark::State& state) {
  return static_cast<int>(state.range(1));
}

constexpr std::uint32_t kBlack = 0xFF000000;

// What Flip converts for a changed frame into a window of width x height:
// the picture only, the bars having been drawn when the window got its size.
void ConvertInto(benchmark::State& state, int width, int height) {
  const std::vector<std::uint8_t> indices = FrameIndices();
  const ColourTable colours = ArgbColours(TintedPalette());
  Output output(width, height);
  DrawBars(output.layout, kBlack, output.pixels.data(), output.pitch);
  for (auto _ : state) {
    ConvertPicture(output.layout, indices, colours, output.pixels.data(), output.pitch);
    benchmark::DoNotOptimize(output.pixels.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state, output.PictureBytes());
}

void BM_FrameConvert(benchmark::State& state) {
  ConvertInto(state, kFrameWidth, kFrameHeight);
}
BENCHMARK(BM_FrameConvert);

// Desktops the window may cover: 1.6 times with no bars, 2.25, 3 and 4.5
// times with bars left and right.
void Desktops(benchmark::internal::Benchmark* b) {
  b->Args({1024, 768})->Args({1920, 1080})->Args({2560, 1440})->Args({3840, 2160});
}

// At 480x360 the picture shrinks to three quarters, skipping every fourth
// column and row.
void BM_FrameConvertScaled(benchmark::State& state) {
  ConvertInto(state, Width(state), Height(state));
}
BENCHMARK(BM_FrameConvertScaled)->Apply(Desktops)->Args({480, 360});

// The whole output, bars included, as on a new window.
void BM_FrameConvertWithBars(benchmark::State& state) {
  const std::vector<std::uint8_t> indices = FrameIndices();
  const ColourTable colours = ArgbColours(TintedPalette());
  Output output(Width(state), Height(state));
  for (auto _ : state) {
    ConvertFrame(output.layout, indices, colours, kBlack, output.pixels.data(), output.pitch);
    benchmark::DoNotOptimize(output.pixels.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state, output.pixels.size() * sizeof(std::uint32_t));
}
BENCHMARK(BM_FrameConvertWithBars)->Apply(Desktops);

// The bounds on a conversion at each size: storing a constant over the
// whole output, and over the picture's rectangle only, row by row.
void BM_MemsetFrame(benchmark::State& state) {
  Output output(Width(state), Height(state));
  const std::size_t bytes = output.pixels.size() * sizeof(std::uint32_t);
  for (auto _ : state) {
    std::memset(output.pixels.data(), 0x5A, bytes);
    benchmark::DoNotOptimize(output.pixels.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state, bytes);
}
BENCHMARK(BM_MemsetFrame)->Apply(Desktops);

void BM_MemsetPicture(benchmark::State& state) {
  Output output(Width(state), Height(state));
  const FrameLayout& layout = output.layout;
  const std::size_t rowBytes = static_cast<std::size_t>(layout.width) * sizeof(std::uint32_t);
  for (auto _ : state) {
    for (int y = layout.top; y < layout.top + layout.height; ++y) {
      std::memset(output.Row(y) + layout.left, 0x5A, rowBytes);
    }
    benchmark::DoNotOptimize(output.pixels.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state, output.PictureBytes());
}
BENCHMARK(BM_MemsetPicture)->Apply(Desktops);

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

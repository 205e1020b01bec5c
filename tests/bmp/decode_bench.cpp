// Decoding speed for the picture sizes and formats the program may be given,
// always fitted to the 640 x 480 backdrop.
#include <benchmark/benchmark.h>

#include "platform/bmp/picture.h"
#include "tests/bmp/bmp_bytes.h"

namespace huevane::platform::bmp {
namespace {

using fixtures::Bytes;

// A w x h picture of `bits` per pixel with a pattern in every value.
Bytes Picture(std::int32_t width, std::int32_t height, std::uint16_t bits) {
  std::vector<std::vector<std::uint32_t>> rows(static_cast<std::size_t>(height));
  const std::uint32_t values = bits >= 32 ? 0xFFFFFFFF : (1u << bits) - 1;
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      rows[static_cast<std::size_t>(y)].push_back(
          static_cast<std::uint32_t>(x * 7919 + y * 104729) & values);
    }
  }
  fixtures::BmpFields f{.width = width, .height = height, .bits = bits};
  if (bits <= 8) {
    f.palette = fixtures::GreyRamp();
    f.palette.resize(std::size_t{1} << bits);
  }
  f.pixels = fixtures::PackRows(rows, bits);
  return fixtures::MakeBmp(f);
}

// Runs of 1 to 16 pixels, each line ended: a typical RLE8 stream.
Bytes RunLengthPicture(std::int32_t width, std::int32_t height) {
  Bytes stream;
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width;) {
      const auto run = static_cast<std::uint8_t>(std::min(1 + (x + y) % 16, width - x));
      stream.push_back(run);
      stream.push_back(static_cast<std::uint8_t>(x ^ y));
      x += run;
    }
    stream.push_back(0);
    stream.push_back(0);
  }
  stream.push_back(0);
  stream.push_back(1);
  return fixtures::MakeBmp({.width = width,
                            .height = height,
                            .compression = 1,
                            .palette = fixtures::GreyRamp(),
                            .pixels = std::move(stream)});
}

void Decode(benchmark::State& state, const Bytes& file) {
  for (auto _ : state) {
    GreyPicture picture = DecodeGrey(file, 640, 480);
    benchmark::DoNotOptimize(picture.indices.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}

void BM_Indexed8Same(benchmark::State& s) {
  Decode(s, Picture(640, 480, 8));
}
void BM_Indexed4Same(benchmark::State& s) {
  Decode(s, Picture(640, 480, 4));
}
void BM_Indexed1Stretched(benchmark::State& s) {
  Decode(s, Picture(127, 64, 1));
}
void BM_Rle8Same(benchmark::State& s) {
  Decode(s, RunLengthPicture(640, 480));
}
void BM_Direct16Same(benchmark::State& s) {
  Decode(s, Picture(640, 480, 16));
}
void BM_Direct24Same(benchmark::State& s) {
  Decode(s, Picture(640, 480, 24));
}
void BM_Direct24Shrunk(benchmark::State& s) {
  Decode(s, Picture(1920, 1080, 24));
}
void BM_Direct32Largest(benchmark::State& s) {
  Decode(s, Picture(4096, 4096, 32));
}
void BM_Rle8Largest(benchmark::State& s) {
  Decode(s, RunLengthPicture(4096, 4096));
}

BENCHMARK(BM_Indexed8Same);
BENCHMARK(BM_Indexed4Same);
BENCHMARK(BM_Indexed1Stretched);
BENCHMARK(BM_Rle8Same);
BENCHMARK(BM_Direct16Same);
BENCHMARK(BM_Direct24Same);
BENCHMARK(BM_Direct24Shrunk);
BENCHMARK(BM_Direct32Largest);
BENCHMARK(BM_Rle8Largest);

}  // namespace
}  // namespace huevane::platform::bmp

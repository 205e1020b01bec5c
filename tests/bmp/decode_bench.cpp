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

// `make` builds the file once, outside the timing.
void Decode(benchmark::State& state, Bytes (*make)()) {
  const Bytes file = make();
  for (auto _ : state) {
    GreyPicture picture = DecodeGrey(file, 640, 480);
    benchmark::DoNotOptimize(picture.indices.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}

BENCHMARK_CAPTURE(Decode, Indexed8Same, [] { return Picture(640, 480, 8); });
BENCHMARK_CAPTURE(Decode, Indexed4Same, [] { return Picture(640, 480, 4); });
BENCHMARK_CAPTURE(Decode, Indexed1Stretched, [] { return Picture(127, 64, 1); });
BENCHMARK_CAPTURE(Decode, Rle8Same, [] { return RunLengthPicture(640, 480); });
BENCHMARK_CAPTURE(Decode, Direct16Same, [] { return Picture(640, 480, 16); });
BENCHMARK_CAPTURE(Decode, Direct24Same, [] { return Picture(640, 480, 24); });
BENCHMARK_CAPTURE(Decode, Direct24Shrunk, [] { return Picture(1920, 1080, 24); });
BENCHMARK_CAPTURE(Decode, Direct32Largest, [] { return Picture(4096, 4096, 32); });
BENCHMARK_CAPTURE(Decode, Rle8Largest, [] { return RunLengthPicture(4096, 4096); });

}  // namespace
}  // namespace huevane::platform::bmp

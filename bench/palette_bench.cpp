// The palette rebuild the frame loop runs on every pass.
#include <benchmark/benchmark.h>

#include "palette/palette_build.h"

namespace huevane::bench {
namespace {

void BM_PaletteRebuild(benchmark::State& state) {
  platform::PaletteTable entries{};
  std::int16_t red = 0;
  for (auto _ : state) {
    // A new offset each time, as while a key is held.
    red = static_cast<std::int16_t>(red == 254 ? -254 : red + 1);
    BuildShiftedPalette(entries, red, 7, -9);
    benchmark::DoNotOptimize(entries.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaletteRebuild);

}  // namespace
}  // namespace huevane::bench

/*
 * Seeds a 32-bit Mersenne Twister and scales its draws to floats.
 */
#include "platform/core/random.h"

#include <chrono>

namespace huevane::platform::core {

float UnitFloat(std::uint32_t bits) {
  // The shift leaves at most 16777215, which a float holds exactly, so the largest result is 1 -
  // 2^-24.
  return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

void RandomNumbers::Seed(std::uint64_t seed) {
  // seed_seq keeps 32 bits of each value: an unsplit seed would lose its upper half.
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
  engine_.seed(sequence);
}

void RandomNumbers::SeedFromClock() {
  const auto ticks = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  const auto wall =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::seed_seq sequence{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                         static_cast<std::uint32_t>(wall), static_cast<std::uint32_t>(wall >> 32)};
  engine_.seed(sequence);
}

}  // namespace huevane::platform::core

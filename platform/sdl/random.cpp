/*
 * Turns random bits into a float from 0 up to but not including 1, and seeds the generator from
 * the clock's nanoseconds.
 */
#include "platform/sdl/random.h"

#include <chrono>

namespace huevane::platform::sdl {

float UnitFloat(std::uint32_t bits) {
  // A float holds 24 bits exactly, so dropping the low 8 keeps 0xFFFFFFFF from rounding up to 1.
  return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

void RandomNumbers::SeedFromClock() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
  Seed(static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

}  // namespace huevane::platform::sdl

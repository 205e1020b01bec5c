// The run time's random numbers: seeded from the clock, floats in [0, 1).
#pragma once

#include <cstdint>
#include <random>

namespace huevane::platform::core {

// The top 24 bits of `bits` as a float in [0, 1): exact in single precision,
// so rounding can never give 1.0f.
float UnitFloat(std::uint32_t bits);

class RandomNumbers {
 public:
  void Seed(std::uint64_t seed);
  // Seeds from the wall clock and the high-resolution clock together, so
  // every run draws a different sequence.
  void SeedFromClock();
  float Next() { return UnitFloat(static_cast<std::uint32_t>(engine_())); }

 private:
  std::mt19937 engine_;
};

}  // namespace huevane::platform::core

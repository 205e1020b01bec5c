// Hash-based gradient noise and its fractal sums: the randomness of the
// pictures, reproducible from a seed on every build.
#pragma once

#include <cstdint>

namespace huevane::assets {

// A well-mixed 32-bit hash of a 32-bit value.
constexpr std::uint32_t MixBits(std::uint32_t v) {
  v ^= v >> 16;
  v *= 0x7FEB352Du;
  v ^= v >> 15;
  v *= 0x846CA68Bu;
  v ^= v >> 16;
  return v;
}

// A hash of a lattice point, 0 <= result < 1.
double LatticeValue(std::int32_t x, std::int32_t y, std::uint32_t seed);

// Smooth gradient noise in the plane, about -0.7 to 0.7, zero on the lattice.
double GradientNoise(double x, double y, std::uint32_t seed);

// Octaves of gradient noise, each at twice the frequency and `gain` times the
// amplitude of the one before; the sum is scaled back to about -0.7 to 0.7.
double FractalNoise(double x, double y, int octaves, double gain, std::uint32_t seed);

// Like FractalNoise, but each octave is folded (1 - |n|) into sharp crests,
// for mountain ridges; about 0 to 1.
double RidgedNoise(double x, double y, int octaves, double gain, std::uint32_t seed);

}  // namespace huevane::assets

// Scalar helpers shared by the renderers. Everything here is plain IEEE
// arithmetic (no library transcendentals), so a picture comes out the same
// bytes on every build.
#pragma once

#include <algorithm>
#include <cstdint>

namespace huevane::assets {

constexpr double Clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}

constexpr double Lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

constexpr double SmoothStep(double edge0, double edge1, double v) {
  const double t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0 - 2.0 * t);
}

// v raised to a power of two, 2^squarings, by repeated squaring.
constexpr double PowTwoPower(double v, int squarings) {
  for (int i = 0; i < squarings; ++i) v *= v;
  return v;
}

// The 8x8 ordered-dither threshold at (x, y): a rank 0..63 in which each
// rank occurs once per tile and neighbours are far apart.
constexpr int BayerRank(std::uint32_t x, std::uint32_t y) {
  int rank = 0;
  for (int bit = 2; bit >= 0; --bit) {
    const std::uint32_t xb = (x >> (2 - bit)) & 1u;
    const std::uint32_t yb = (y >> (2 - bit)) & 1u;
    rank |= static_cast<int>(((xb ^ yb) << 1) | yb) << (2 * bit);
  }
  return rank;
}

// A level 0..1 as an 8-bit grey, with one step of ordered dither so smooth
// gradients show no contour lines: the fraction between two grey steps
// decides how many pixels of a tile take the upper one.
constexpr std::uint8_t DitheredLevel(double level, std::uint32_t x, std::uint32_t y) {
  const double threshold = (BayerRank(x, y) + 0.5) / 64.0;
  const double scaled = Clamp01(level) * 255.0 + threshold;
  return static_cast<std::uint8_t>(std::min(scaled, 255.0));
}

}  // namespace huevane::assets

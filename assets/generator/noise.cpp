#include "assets/generator/noise.h"

#include <cmath>

#include "assets/generator/shade.h"

namespace huevane::assets {
namespace {

constexpr std::uint32_t LatticeHash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  const std::uint32_t hx = MixBits(static_cast<std::uint32_t>(x) ^ (seed * 0x9E3779B9u));
  return MixBits(hx ^ (static_cast<std::uint32_t>(y) * 0x85EBCA6Bu) ^ seed);
}

// The gradient at a lattice point: one of eight unit directions.
double GradientDot(std::uint32_t hash, double dx, double dy) {
  constexpr double kDiagonal = 0.70710678118654752;
  switch (hash >> 29) {
    case 0:
      return dx;
    case 1:
      return -dx;
    case 2:
      return dy;
    case 3:
      return -dy;
    case 4:
      return (dx + dy) * kDiagonal;
    case 5:
      return (dx - dy) * kDiagonal;
    case 6:
      return (dy - dx) * kDiagonal;
    default:
      return -(dx + dy) * kDiagonal;
  }
}

// The quintic fade: flat first and second derivatives at 0 and 1, so no
// lattice creases show in shading.
constexpr double Fade(double t) {
  return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

// The next octave's coordinates: twice the frequency, and turned a little so
// the lattices of the octaves never line up.
constexpr void NextOctave(double& x, double& y) {
  const double turned = x * 1.6 - y * 1.2;
  y = x * 1.2 + y * 1.6;
  x = turned;
}

}  // namespace

double LatticeValue(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  return (LatticeHash(x, y, seed) >> 8) * (1.0 / 16777216.0);
}

double GradientNoise(double x, double y, std::uint32_t seed) {
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const auto ix = static_cast<std::int32_t>(fx);
  const auto iy = static_cast<std::int32_t>(fy);
  const double dx = x - fx;
  const double dy = y - fy;
  const double n00 = GradientDot(LatticeHash(ix, iy, seed), dx, dy);
  const double n10 = GradientDot(LatticeHash(ix + 1, iy, seed), dx - 1.0, dy);
  const double n01 = GradientDot(LatticeHash(ix, iy + 1, seed), dx, dy - 1.0);
  const double n11 = GradientDot(LatticeHash(ix + 1, iy + 1, seed), dx - 1.0, dy - 1.0);
  const double u = Fade(dx);
  return Lerp(Lerp(n00, n10, u), Lerp(n01, n11, u), Fade(dy));
}

double FractalNoise(double x, double y, int octaves, double gain, std::uint32_t seed) {
  double sum = 0.0, amplitude = 1.0, total = 0.0;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * GradientNoise(x, y, seed + static_cast<std::uint32_t>(i));
    total += amplitude;
    amplitude *= gain;
    NextOctave(x, y);
  }
  return sum / total;
}

double RidgedNoise(double x, double y, int octaves, double gain, std::uint32_t seed) {
  double sum = 0.0, amplitude = 1.0, total = 0.0, weight = 1.0;
  for (int i = 0; i < octaves; ++i) {
    const double crest =
        1.0 - std::fabs(GradientNoise(x, y, seed + static_cast<std::uint32_t>(i)) * 1.4);
    // Finer crests grow where the coarser ones are high, as on real ridges.
    const double octave = crest * crest * weight;
    weight = Clamp01(octave * 1.5);
    sum += amplitude * octave;
    total += amplitude;
    amplitude *= gain;
    NextOctave(x, y);
  }
  return sum / total;
}

}  // namespace huevane::assets

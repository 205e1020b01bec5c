// A test picture in which every pixel differs from its neighbours in all
// three channels, so that a shift, a scaling, a swapped channel or a smoothed
// edge shows.
#pragma once

#include <cstdint>

namespace huevane::platform::sdl::testing {

// 0xRRGGBB of pixel (x, y); seed makes a second, different picture.
inline std::uint32_t PatternPixel(int x, int y, std::uint32_t seed = 0) {
  const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
  const std::uint32_t r = (ux * 37u + uy * 11u + seed * 101u) & 0xFF;
  const std::uint32_t g = (uy * 53u + ux * 7u + seed * 29u + 64u) & 0xFF;
  const std::uint32_t b = ((ux ^ uy) * 23u + seed * 61u + 128u) & 0xFF;
  return r << 16 | g << 8 | b;
}

}  // namespace huevane::platform::sdl::testing

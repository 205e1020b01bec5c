// The memory of one 8-bit surface, and whether it was lost with exclusive mode.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace huevane::platform::sdl {

struct SurfaceBuffer {
  SurfaceBuffer(std::uint32_t w, std::uint32_t h)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}

  // The contents are gone with exclusive mode.
  void Lose() {
    lost = true;
    Clear();
  }
  void Clear() { std::fill(pixels.begin(), pixels.end(), std::uint8_t{0}); }

  std::uint32_t width;
  std::uint32_t height;
  std::vector<std::uint8_t> pixels;  // row-major, pitch = width
  bool lost = false;
};

}  // namespace huevane::platform::sdl

// The icon's pixels are written in its source as rows of characters, one a
// pixel, so the picture can be seen in the text; they are unpacked into index
// arrays at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace huevane::assets {

// The character of each palette index: '.' for the transparent 0, then the
// hexadecimal digits.
inline constexpr std::string_view kIconDigits = ".123456789abcdef";

template <std::size_t N>
using IconRows = std::array<std::string_view, N>;

// A malformed row fails the build, since the rows are unpacked during compilation.
template <std::size_t N>
constexpr std::array<std::uint8_t, N * N> UnpackIconRows(const IconRows<N>& rows) {
  std::array<std::uint8_t, N * N> indices{};
  for (std::size_t y = 0; y < N; ++y) {
    if (rows[y].size() != N) throw std::logic_error("an icon row of the wrong length");
    for (std::size_t x = 0; x < N; ++x) {
      const std::size_t index = kIconDigits.find(rows[y][x]);
      if (index == std::string_view::npos) throw std::logic_error("not an icon pixel");
      indices[y * N + x] = static_cast<std::uint8_t>(index);
    }
  }
  return indices;
}

}  // namespace huevane::assets

// What every drawing of the icon must look like, at any size and in any file.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>

namespace huevane::assets::test {

// size x size indices, top row first: 0 (transparent) at the corners,
// drawn everywhere a few pixels in, nothing beyond the 16 colours.
inline ::testing::AssertionResult OpaqueTileInTransparentBorder(
    int size, std::span<const std::uint8_t> indices) {
  const auto at = [&](int x, int y) { return indices[static_cast<std::size_t>(y * size + x)]; };
  const int n = size;
  if (indices.size() != static_cast<std::size_t>(n * n)) {
    return ::testing::AssertionFailure() << indices.size() << " pixels for size " << n;
  }
  for (const auto& [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}}) {
    if (at(x, y) != 0) return ::testing::AssertionFailure() << "corner " << x << "," << y;
  }
  // Transparency only at the rim: everything a few pixels in is drawn.
  const int inset = n / 8;
  for (int y = inset; y < n - inset; ++y) {
    for (int x = inset; x < n - inset; ++x) {
      if (at(x, y) == 0) return ::testing::AssertionFailure() << "transparent at " << x << "," << y;
    }
  }
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= 16) return ::testing::AssertionFailure() << "pixel " << i << " beyond 16";
  }
  return ::testing::AssertionSuccess();
}

inline std::size_t ColoursUsed(std::span<const std::uint8_t> indices) {
  return std::set<std::uint8_t>(indices.begin(), indices.end()).size();
}

}  // namespace huevane::assets::test

// The pictures the end-to-end tests give the program, and what the screen
// must show for them: every pixel's index is a known function of its place,
// and the file's palette is the grey ramp, so the screen is predictable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/x_client.h"

namespace huevane::e2e {

// The program's picture size.
inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;

// Index at (x, y) = (stepX * x + stepY * y + start) mod 256. With an odd
// stepX every index occurs in each row, and neighbouring columns differ.
struct Pattern {
  int stepX = 1;
  int stepY = 2;
  int start = 0;

  std::uint8_t at(int x, int y) const {
    return static_cast<std::uint8_t>((stepX * x + stepY * y + start) & 0xFF);
  }
  friend bool operator==(const Pattern&, const Pattern&) = default;
};

// Three pictures that differ from each other almost everywhere.
inline constexpr Pattern kPictureA{1, 2, 0};
inline constexpr Pattern kPictureB{3, 7, 128};
inline constexpr Pattern kPictureC{5, 1, 64};

// The colour offsets as the screen should show them.
struct Tint {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const Tint&, const Tint&) = default;
};

// Palette entry `index` under the tint, as 0xRRGGBB: each channel is the
// index plus its offset, clamped to 0..255.
std::uint32_t Tinted(std::uint8_t index, const Tint& tint);

// The 8-bit BMP file of the pattern: 640x480, grey-ramp palette.
std::vector<std::uint8_t> PictureFile(const Pattern& pattern);

// The source column (or row) shown at output position `at` of `outSize` when
// `sourceSize` is scaled to it: the one whose pixel centre is nearest.
int NearestSource(int at, int sourceSize, int outSize);

// The whole screen of width x height showing the pattern through the tint,
// scaled to fill the screen (which has the picture's 4:3 shape).
xtest::Image ExpectedScreen(const Pattern& pattern, const Tint& tint, int width, int height);

// Where they differ, for a failure message; empty when they are equal.
std::string Difference(const xtest::Image& shown, const xtest::Image& expected);

}  // namespace huevane::e2e

/*
 * Builds both ends of a picture comparison from one Pattern: the BMP bytes the program is given
 * and the screen it should then show. PictureFile and ExpectedScreen both read Pattern::at, so
 * they agree on each pixel's index, and the tint enters only on the screen side. Difference turns
 * a mismatch between two images into text for a failure message.
 */
#include "tests/e2e/test_picture.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/bmp/bmp_bytes.h"

namespace huevane::e2e {
namespace {

std::uint32_t Channel(int index, int offset) {
  // Clamped while still signed: a negative sum cast to unsigned would wrap and spill over the
  // other channels in Tinted. Index 3 with offset -6 gives 0, and 250 with 10 gives 255.
  return static_cast<std::uint32_t>(std::clamp(index + offset, 0, 255));
}

std::string Hex(std::uint32_t colour) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06X", colour);
  return text;
}

}  // namespace

std::uint32_t Tinted(std::uint8_t index, const Tint& tint) {
  return Channel(index, tint.red) << 16 | Channel(index, tint.green) << 8 |
         Channel(index, tint.blue);
}

std::vector<std::uint8_t> PictureFile(const Pattern& pattern) {
  std::vector<std::vector<std::uint32_t>> rows(kPictureHeight,
                                               std::vector<std::uint32_t>(kPictureWidth));
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = pattern.at(x, y);
    }
  }
  namespace bmp = platform::bmp::fixtures;
  bmp::BmpFields fields;
  fields.width = kPictureWidth;
  fields.height = kPictureHeight;
  fields.palette = bmp::GreyRamp();
  fields.pixels = bmp::PackRows(rows, 8);
  return bmp::MakeBmp(fields);
}

// From 640 to 800, positions 2 and 3 give 3200 / 1600 = 2 and 4480 / 1600 = 2, so source column 2
// is shown twice.
int NearestSource(int at, int sourceSize, int outSize) {
  // Output pixel centre (at + 1/2) in source units, rounded down.
  return static_cast<int>((2LL * at + 1) * sourceSize / (2LL * outSize));
}

xtest::Image ExpectedScreen(const Pattern& pattern, const Tint& tint, int width, int height) {
  // Cross-multiplied, so no rounding lets a near miss through: 800 * 480 equals 600 * 640.
  if (width * kPictureHeight != height * kPictureWidth) {
    throw std::invalid_argument("the expected screen is worked out for 4:3 screens only");
  }
  std::uint32_t colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = Tinted(static_cast<std::uint8_t>(i), tint);
  xtest::Image out;
  out.width = width;
  out.height = height;
  out.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const int row = NearestSource(y, kPictureHeight, height);
    for (int x = 0; x < width; ++x) {
      out.pixels.push_back(colours[pattern.at(NearestSource(x, kPictureWidth, width), row)]);
    }
  }
  return out;
}

std::string Difference(const xtest::Image& shown, const xtest::Image& expected) {
  std::ostringstream out;
  if (shown.width != expected.width || shown.height != expected.height) {
    out << "the screen is " << shown.width << "x" << shown.height << ", expected " << expected.width
        << "x" << expected.height;
    return out.str();
  }
  std::size_t count = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      if (shown.at(x, y) == expected.at(x, y)) continue;
      // Only the first difference in reading order is described; the rest are just counted.
      if (count++ == 0) {
        out << "first at (" << x << ", " << y << "): " << Hex(shown.at(x, y)) << " instead of "
            << Hex(expected.at(x, y));
      }
    }
  }
  if (count == 0) return {};
  return std::to_string(count) + " pixels differ, " + out.str();
}

}  // namespace huevane::e2e

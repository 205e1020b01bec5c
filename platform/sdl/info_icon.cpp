#include "platform/sdl/info_icon.h"

#include <algorithm>
#include <cmath>

namespace huevane::platform::sdl {
namespace {

// Samples per pixel along each axis.
constexpr int kSamples = 4;

struct Rgb {
  double r, g, b;
};

Rgb Unpack(std::uint32_t c) {
  return {double((c >> 16) & 0xFF), double((c >> 8) & 0xFF), double(c & 0xFF)};
}

// The design on a unit square, (0, 0) top-left: what colour a point is, or
// nothing (the background).
bool Sample(double u, double v, Rgb& out) {
  const double du = u - 0.5, dv = v - 0.5;
  const double r = std::sqrt(du * du + dv * dv);
  if (r > 0.47) return false;
  // The letter: a round dot over a stem with rounded ends.
  const double dotU = u - 0.5, dotV = v - 0.27;
  const bool dot = dotU * dotU + dotV * dotV <= 0.07 * 0.07;
  const double stemHalf = 0.058;
  const double stemTop = 0.45, stemBottom = 0.75;
  const double nearestV = std::clamp(v, stemTop, stemBottom);
  const double su = u - 0.5, sv = v - nearestV;
  const bool stem = su * su + sv * sv <= stemHalf * stemHalf;
  if (dot || stem) {
    out = {255, 255, 255};
    return true;
  }
  // A darker rim, and a disc lighter towards the top, as lit from above.
  if (r > 0.43) {
    out = {24, 80, 160};
    return true;
  }
  const double light = 1.0 - v;
  out = {40 + 40 * light, 110 + 60 * light, 200 + 45 * light};
  return true;
}

}  // namespace

std::uint32_t InfoIconPixel(int x, int y, int size, std::uint32_t background) {
  const Rgb back = Unpack(background);
  Rgb sum{0, 0, 0};
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      const double u = (x + (sx + 0.5) / kSamples) / size;
      const double v = (y + (sy + 0.5) / kSamples) / size;
      Rgb colour = back;
      Sample(u, v, colour);
      sum.r += colour.r;
      sum.g += colour.g;
      sum.b += colour.b;
    }
  }
  constexpr double kCount = kSamples * kSamples;
  const auto channel = [](double total) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(total / kCount, 0.0, 255.0)));
  };
  return channel(sum.r) << 16 | channel(sum.g) << 8 | channel(sum.b);
}

void DrawInfoIcon(const CanvasPixels& pixels, const PixelPacking& packing, int left, int top,
                  int size, std::uint32_t background) {
  for (int y = 0; y < size; ++y) {
    const int row = top + y;
    if (row < 0 || row >= pixels.height) continue;
    std::uint32_t* out = pixels.Row(row);
    for (int x = 0; x < size; ++x) {
      const int column = left + x;
      if (column < 0 || column >= pixels.width) continue;
      out[column] = packing.Pack(InfoIconPixel(x, y, size, background));
    }
  }
}

}  // namespace huevane::platform::sdl

#include "assets/generator/icon_art.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace huevane::assets {
namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// The palette's named entries.
constexpr std::uint8_t kTransparent = 0;
constexpr std::uint8_t kGround = 1;
constexpr std::uint8_t kRim = 2;
constexpr std::uint8_t kRed = 3;
constexpr std::uint8_t kGreen = 4;
constexpr std::uint8_t kBlue = 5;
constexpr std::uint8_t kYellow = 6;
constexpr std::uint8_t kCyan = 7;
constexpr std::uint8_t kMagenta = 8;
constexpr std::uint8_t kWhite = 9;

constexpr std::array<IconColour, 16> kPalette{{
    {0, 0, 0},        // transparent
    {26, 28, 40},     // ground
    {78, 84, 108},    // rim
    {236, 44, 52},    // red
    {52, 204, 68},    // green
    {48, 96, 244},    // blue
    {250, 226, 64},   // red + green
    {64, 220, 244},   // green + blue
    {228, 64, 236},   // red + blue
    {252, 252, 252},  // all three
    {128, 36, 46},    // edges of the discs against the ground
    {40, 114, 54},
    {36, 60, 142},
    {244, 140, 60},  // edges between two lights
    {150, 150, 246},
    {152, 238, 154},
}};

// Distance from p to a rounded square centred in the unit tile: negative inside.
double RoundedSquare(double x, double y, double half, double corner) {
  const double qx = std::fabs(x - 0.5) - (half - corner);
  const double qy = std::fabs(y - 0.5) - (half - corner);
  const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - corner;
}

bool InDisc(double x, double y, double cx, double cy, double radius) {
  const double dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy < radius * radius;
}

// The colour at a point of the unit tile; none outside the tile.
std::optional<Rgb> Sample(double x, double y, int size) {
  // One pixel of margin and one of rim at every size, on pixel boundaries so
  // they stay crisp.
  const double pixel = 1.0 / size;
  const double edge = RoundedSquare(x, y, 0.5 - pixel, 0.2);
  if (edge >= 0.0) return std::nullopt;
  const IconColour& ground = kPalette[edge > -pixel ? kRim : kGround];
  // The three discs sit on a triangle around the centre: red above, green
  // below left, blue below right (cos 30 degrees = 0.866), the group raised
  // or lowered so its extent is centred.
  constexpr double kRadius = 0.225, kSpread = 0.13;
  constexpr double kCentre = 0.5 + kSpread / 4;
  const bool red = InDisc(x, y, 0.5, kCentre - kSpread, kRadius);
  const bool green = InDisc(x, y, 0.5 - 0.866 * kSpread, kCentre + 0.5 * kSpread, kRadius);
  const bool blue = InDisc(x, y, 0.5 + 0.866 * kSpread, kCentre + 0.5 * kSpread, kRadius);
  constexpr std::array<std::uint8_t, 8> kMix{kGround, kRed,     kGreen, kYellow,
                                             kBlue,   kMagenta, kCyan,  kWhite};
  const int lights = (red ? 1 : 0) | (green ? 2 : 0) | (blue ? 4 : 0);
  const IconColour& c = lights == 0 ? ground : kPalette[kMix[static_cast<std::size_t>(lights)]];
  return Rgb{static_cast<double>(c.red), static_cast<double>(c.green), static_cast<double>(c.blue)};
}

std::uint8_t Nearest(const Rgb& colour) {
  std::uint8_t best = kGround;
  double best_distance = 1e30;
  for (std::size_t i = 1; i < kPalette.size(); ++i) {
    const double dr = colour.r - kPalette[i].red;
    const double dg = colour.g - kPalette[i].green;
    const double db = colour.b - kPalette[i].blue;
    const double distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = static_cast<std::uint8_t>(i);
    }
  }
  return best;
}

}  // namespace

std::vector<std::uint8_t> DrawIcon(int size) {
  constexpr int kGrid = 8;  // samples a side in each pixel
  std::vector<std::uint8_t> indices;
  indices.reserve(static_cast<std::size_t>(size * size));
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      Rgb sum;
      int covered_samples = 0;
      for (int sy = 0; sy < kGrid; ++sy) {
        for (int sx = 0; sx < kGrid; ++sx) {
          const auto c =
              Sample((px + (sx + 0.5) / kGrid) / size, (py + (sy + 0.5) / kGrid) / size, size);
          if (!c) continue;
          ++covered_samples;
          sum = {sum.r + c->r, sum.g + c->g, sum.b + c->b};
        }
      }
      if (2 * covered_samples <= kGrid * kGrid) {
        indices.push_back(kTransparent);
        continue;
      }
      const double n = covered_samples;
      indices.push_back(Nearest({sum.r / n, sum.g / n, sum.b / n}));
    }
  }
  return indices;
}

IconArt DrawIconArt() {
  return {kPalette, DrawIcon(32), DrawIcon(16)};
}

}  // namespace huevane::assets

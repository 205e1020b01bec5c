#include "assets/generator/landscape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "assets/generator/noise.h"
#include "assets/generator/raster.h"
#include "assets/generator/shade.h"

namespace huevane::assets {
namespace {

// The scene is laid out on a 640x480 frame and scaled to the picture's size.
constexpr double kFrameWidth = 640.0;
constexpr double kFrameHeight = 480.0;
constexpr double kWaterLine = 322.0;
constexpr double kSunX = 452.0;
constexpr double kSunY = 226.0;
constexpr double kSunRadius = 21.0;

struct Range {
  double foot;      // the ridge's mean height above the frame's top, in pixels
  double height;    // how far its peaks rise above that
  double width;     // a typical distance between peaks
  double distance;  // 0 nearest, 1 lost in the haze
  std::uint32_t seed;
  bool wooded;  // a fringe of firs along the crest instead of bare rock
};

// Far to near: each nearer range is lower, darker, more detailed.
constexpr std::array<Range, 5> kRanges{{
    {292.0, 100.0, 300.0, 0.82, 11, false},
    {300.0, 70.0, 210.0, 0.64, 23, false},
    {309.0, 48.0, 150.0, 0.46, 37, false},
    {317.0, 30.0, 100.0, 0.28, 41, false},
    {321.0, 9.0, 90.0, 0.10, 53, true},
}};

constexpr int kRidgeSteps = 4;  // ridge heights are tabulated at quarter pixels

class Landscape {
 public:
  Landscape() {
    for (std::size_t r = 0; r < kRanges.size(); ++r) {
      auto& table = ridges_[r];
      table.resize(static_cast<std::size_t>(kFrameWidth) * kRidgeSteps + 2);
      for (std::size_t i = 0; i < table.size(); ++i) {
        const double x = static_cast<double>(i) / kRidgeSteps;
        table[i] = kRanges[r].foot - kRanges[r].height * RidgedNoise(x / kRanges[r].width, 0.5, 7,
                                                                     0.5, kRanges[r].seed);
        if (kRanges[r].wooded) table[i] -= TreeTops(x, kRanges[r].seed);
      }
    }
  }

  double operator()(double x, double y) const {
    if (const double bank = Bank(x, y); bank >= 0.0) return bank;
    return y < kWaterLine ? AboveWater(x, y) : Water(x, y);
  }

 private:
  // The ridge line of range r at x: the y of its crest.
  double Ridge(std::size_t r, double x) const {
    const double pos = std::clamp(x, 0.0, kFrameWidth) * kRidgeSteps;
    const auto i = static_cast<std::size_t>(pos);
    const auto& table = ridges_[r];
    return Lerp(table[i], table[i + 1], pos - static_cast<double>(i));
  }

  // A row of distant firs: a narrow spike every few pixels, of varying height.
  static double TreeTops(double x, std::uint32_t seed) {
    constexpr double kSpacing = 4.5;
    const double slot = std::floor(x / kSpacing);
    double top = 0.0;
    for (double k = slot - 1.0; k <= slot + 1.0; k += 1.0) {
      const auto key = static_cast<std::int32_t>(k);
      const double centre = (k + LatticeValue(key, 1, seed)) * kSpacing;
      const double tall = 3.0 + 7.0 * LatticeValue(key, 2, seed);
      top = std::max(top, tall * (1.0 - std::fabs(x - centre) / (tall * 0.35)));
    }
    return top;
  }

  static double SunDistance(double x, double y) {
    const double dx = x - kSunX, dy = y - kSunY;
    return std::sqrt(dx * dx + dy * dy);
  }

  // The light that the air scatters around the sun.
  static double Glow(double x, double y) {
    const double d = SunDistance(x, y);
    const double near = 1.0 / (1.0 + d * d / (38.0 * 38.0));
    const double wide = 1.0 / (1.0 + d * d / (170.0 * 170.0));
    return 0.55 * near + 0.35 * wide;
  }

  // The colour of the air itself at height y: what distant things fade into.
  static double Haze(double x, double y) {
    const double t = Clamp01(y / kWaterLine);
    return Lerp(0.02, 0.55, t * t) + Glow(x, y) * (0.4 + 0.6 * t);
  }

  static double Sky(double x, double y) {
    double sky = Haze(x, y);
    // Long streaks of cloud: darker than the sky away from the sun, lit from
    // beneath close to it.
    const double streak = FractalNoise(x / 260.0, y / 14.0, 6, 0.55, 7);
    const double band = SmoothStep(20.0, 90.0, y) * SmoothStep(270.0, 190.0, y);
    const double cloud = SmoothStep(0.0, 0.32, streak) * band;
    const double lit = Clamp01(Glow(x, y) * 1.8);
    sky = Lerp(sky, Lerp(sky * 0.55, 1.0, lit * lit), cloud * 0.8);
    const double disc = SmoothStep(kSunRadius + 0.7, kSunRadius - 0.7, SunDistance(x, y));
    return Lerp(sky, 1.0, disc);
  }

  double AboveWater(double x, double y) const {
    // The nearest range whose crest is above the point hides everything behind it.
    for (std::size_t r = kRanges.size(); r-- > 0;) {
      const double crest = Ridge(r, x);
      if (y >= crest) return Mountain(r, x, y, crest);
    }
    return Sky(x, y);
  }

  static double Mountain(std::size_t r, double x, double y, double crest) {
    const Range& range = kRanges[r];
    // Rock: a fractal height field, lit from the sun's side by its slope.
    const double scale = range.width / 2.5;
    const double h = FractalNoise(x / scale, y / scale * 1.5, 4, 0.55, range.seed + 100);
    const double h_east =
        FractalNoise((x + 1.0) / scale, y / scale * 1.5, 4, 0.55, range.seed + 100);
    const double slope = (h_east - h) * scale;
    const double lit = range.wooded ? 0.0 : Clamp01(0.45 + 0.5 * slope + 0.4 * h);
    const double rock = Lerp(0.010, 0.085, lit);
    // Air between the viewer and the range, and mist pooling in its valleys.
    const double mist = SmoothStep(crest + 8.0, crest + 80.0, y) * 0.25 * (1.0 - range.distance);
    const double air = Clamp01(range.distance * range.distance + mist);
    // Its crest catches the light a little.
    const double rim = SmoothStep(crest + 2.5, crest, y) * 0.10 * Glow(x, y);
    return Lerp(rock, Haze(x, y), air) + rim;
  }

  // The lake, seen in perspective: row d below the water line lies at a
  // distance proportional to 1/d, so ripples shrink and crowd towards the horizon.
  double Water(double x, double y) const {
    const double below = y - kWaterLine + 0.5;
    const double depth = 200.0 / below;
    const double across = (x - kFrameWidth / 2) / below;
    const double near = below / (kFrameHeight - kWaterLine);
    const double wave = FractalNoise(across * 4.0, depth * 20.0, 4, 0.5, 71);
    const double sway = FractalNoise(across * 6.0 + 9.0, depth * 30.0, 3, 0.5, 83);
    const double mirror_y = 2.0 * kWaterLine - y + wave * 9.0 * near;
    const double mirror_x = x + sway * 1.5 * near;
    const double reflected = AboveWater(mirror_x, std::min(mirror_y, kWaterLine - 0.01));
    const double reflectance = Lerp(0.80, 0.50, near);
    const double water = Lerp(0.015, reflected, reflectance) * (1.0 + 0.35 * wave);
    // The sun's path: wave crests facing it glint in a column that widens
    // towards the viewer.
    const double off_path = (x - kSunX) / (6.0 + 46.0 * near);
    const double path = 1.0 / (1.0 + off_path * off_path);
    const double glint =
        SmoothStep(0.18, 0.42, FractalNoise(across * 9.0, depth * 45.0, 2, 0.5, 89));
    return water + 0.9 * path * glint;
  }

  // The dark bank in the lower left with its fir trees; -1 where it is absent.
  static double Bank(double x, double y) {
    const double shore = kFrameHeight - 120.0 * SmoothStep(330.0, 0.0, x) -
                         10.0 * FractalNoise(x / 40.0, 3.0, 4, 0.5, 91);
    double top = shore;
    // Firs stand at irregular spacing along the bank, taller to the left.
    for (int k = 0; k < 14; ++k) {
      const double jitter = LatticeValue(k, 0, 97);
      const double tx = -10.0 + k * 19.0 + jitter * 12.0;
      const double base = kFrameHeight - 120.0 * SmoothStep(330.0, 0.0, tx);
      const double tall = (70.0 + 60.0 * LatticeValue(k, 1, 97)) * SmoothStep(290.0, 40.0, tx);
      if (tall < 8.0) continue;
      const double rise = (base - y) / tall;  // 0 at the foot, 1 at the tip
      if (rise < 0.0 || rise > 1.0) continue;
      // Tiers of drooping branches: the width saws back at each tier.
      const double tiers = rise * 7.0;
      const double within = tiers - std::floor(tiers);
      const double half_width = tall * 0.22 * (1.0 - rise) * (0.55 + 0.45 * within) + 0.6;
      if (std::fabs(x - tx) < half_width) top = std::min(top, y);
    }
    if (y < top) return -1.0;
    const double grain = Clamp01(FractalNoise(x / 9.0, y / 9.0, 3, 0.5, 99) + 0.2);
    return 0.002 * grain * grain;
  }

  std::array<std::vector<double>, kRanges.size()> ridges_;
};

}  // namespace

GreyImage RenderLandscape(std::uint32_t width, std::uint32_t height) {
  const Landscape scene;
  const double sx = kFrameWidth / width;
  const double sy = kFrameHeight / height;
  return Rasterize(width, height, 2,
                   [&](double x, double y) { return std::sqrt(Clamp01(scene(x * sx, y * sy))); });
}

}  // namespace huevane::assets

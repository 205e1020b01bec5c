#include "assets/generator/spheres.h"

#include <array>
#include <cmath>
#include <optional>

#include "assets/generator/raster.h"
#include "assets/generator/shade.h"
#include "assets/generator/vec3.h"

namespace huevane::assets {
namespace {

struct Ball {
  Vec3 centre;
  double radius;
  double albedo;
  double gloss;   // strength of the sun's highlight
  double mirror;  // share of the colour that is reflection, head-on
};

constexpr std::array<Ball, 6> kBalls{{
    {{-1.35, 1.15, 0.9}, 1.15, 0.80, 1.2, 0.08},
    {{1.05, 0.78, -0.25}, 0.78, 0.20, 1.6, 0.55},
    {{-0.05, 0.42, -1.75}, 0.42, 0.95, 0.8, 0.05},
    {{2.15, 0.30, -1.55}, 0.30, 0.55, 1.0, 0.20},
    {{2.9, 1.05, 2.6}, 1.05, 0.60, 0.9, 0.15},
    {{-3.6, 0.65, 3.4}, 0.65, 0.40, 0.9, 0.30},
}};

constexpr int kFloor = -1;
constexpr int kNothing = -2;
constexpr double kEpsilon = 1e-6;

// Towards the sun, on the left at right angles to the view, so each ball is
// half lit and its shadow falls to the right; a unit vector as written.
constexpr Vec3 kSun{-0.80, 0.60, 0.0};
constexpr double kSunRadius = 0.07;  // its angular radius, for the width of penumbrae
constexpr double kSunLight = 1.5;
constexpr double kSkyLight = 0.12;
constexpr double kGroundLight = 0.06;

constexpr double kHazeDistance = 34.0;

struct Hit {
  double distance;
  int object;  // an index into kBalls, kFloor or kNothing
};

std::optional<double> HitBall(const Ball& ball, Vec3 origin, Vec3 dir) {
  const Vec3 to_centre = ball.centre - origin;
  const double along = Dot(to_centre, dir);
  const double miss = Dot(to_centre, to_centre) - along * along;
  const double r2 = ball.radius * ball.radius;
  if (miss > r2) return std::nullopt;
  const double half_chord = std::sqrt(r2 - miss);
  const double t = along - half_chord > kEpsilon ? along - half_chord : along + half_chord;
  if (t <= kEpsilon) return std::nullopt;
  return t;
}

Hit Cast(Vec3 origin, Vec3 dir) {
  Hit nearest{1e30, kNothing};
  if (dir.y < 0.0) nearest = {-origin.y / dir.y, kFloor};
  for (std::size_t i = 0; i < kBalls.size(); ++i) {
    if (const auto t = HitBall(kBalls[i], origin, dir); t && *t < nearest.distance) {
      nearest = {*t, static_cast<int>(i)};
    }
  }
  return nearest;
}

double Sky(Vec3 dir) {
  // The view reaches only some 20 degrees above the horizon: the whole
  // gradient is spread over that.
  const double up = 1.0 - Clamp01(dir.y * 3.2);
  const double base = Lerp(0.50, 0.010, 1.0 - up * up * up);
  const double glow = PowTwoPower(Clamp01(Dot(dir, kSun)), 5);
  return base + 0.35 * glow;
}

// How much of the sun's disc a point sees past the balls: each ball that
// passes close to the ray towards the sun dims it by how much of the disc's
// angular width it covers, which gives soft penumbrae that widen with distance.
double SunVisibility(Vec3 point, int self) {
  double visible = 1.0;
  for (std::size_t i = 0; i < kBalls.size(); ++i) {
    if (static_cast<int>(i) == self) continue;
    const Vec3 to_centre = kBalls[i].centre - point;
    const double along = Dot(to_centre, kSun);
    if (along <= 0.0) continue;
    const double gap = std::sqrt(std::max(Dot(to_centre, to_centre) - along * along, 0.0));
    const double angle = (gap - kBalls[i].radius) / along;
    visible *= SmoothStep(-kSunRadius, kSunRadius, angle);
  }
  return visible;
}

// The share of open sky above a point, darkened by each nearby ball by the
// solid angle it fills, weighted by how squarely the surface faces it.
double OpenSky(Vec3 point, Vec3 normal, int self) {
  double open = 1.0;
  for (std::size_t i = 0; i < kBalls.size(); ++i) {
    if (static_cast<int>(i) == self) continue;
    const Vec3 to_centre = kBalls[i].centre - point;
    const double d2 = Dot(to_centre, to_centre);
    const double facing = Clamp01(Dot(normal, to_centre) / std::sqrt(d2));
    open *= 1.0 - Clamp01(kBalls[i].radius * kBalls[i].radius / d2 * facing);
  }
  return open;
}

// Schlick's approximation of Fresnel reflectance.
constexpr double Fresnel(double head_on, double cosine) {
  const double m = 1.0 - Clamp01(cosine);
  const double m2 = m * m;
  return head_on + (1.0 - head_on) * m2 * m2 * m;
}

double Trace(Vec3 origin, Vec3 dir, int depth);

double ShadeSurface(Vec3 point, Vec3 normal, Vec3 dir, int self, double albedo, double gloss,
                    double mirror, int depth) {
  const double sun = SunVisibility(point, self);
  const double lambert = Clamp01(Dot(normal, kSun));
  const double upward = 0.5 + 0.5 * normal.y;
  const double ambient =
      (kSkyLight * upward + kGroundLight * (1.0 - upward)) * OpenSky(point, normal, self);
  double colour = albedo * (kSunLight * lambert * sun + ambient);

  const Vec3 bounce = Reflect(dir, normal);
  const double highlight = PowTwoPower(Clamp01(Dot(bounce, kSun)), 7);
  colour += gloss * highlight * sun;

  if (mirror > 0.0 && depth < 3) {
    const double share = Fresnel(mirror, -Dot(dir, normal));
    colour = Lerp(colour, Trace(point + normal * 1e-4, bounce, depth + 1), share);
  }
  return colour;
}

double FloorAlbedo(Vec3 point) {
  const auto cx = static_cast<long>(std::floor(point.x * 0.8));
  const auto cz = static_cast<long>(std::floor(point.z * 0.8));
  return ((cx + cz) & 1) != 0 ? 0.66 : 0.07;
}

double Trace(Vec3 origin, Vec3 dir, int depth) {
  const Hit hit = Cast(origin, dir);
  if (hit.object == kNothing) return Sky(dir);
  const Vec3 point = origin + dir * hit.distance;
  double colour;
  if (hit.object == kFloor) {
    colour = ShadeSurface(point, {0, 1, 0}, dir, kFloor, FloorAlbedo(point), 0.25, 0.12, depth);
  } else {
    const Ball& ball = kBalls[static_cast<std::size_t>(hit.object)];
    const Vec3 normal = (point - ball.centre) * (1.0 / ball.radius);
    colour =
        ShadeSurface(point, normal, dir, hit.object, ball.albedo, ball.gloss, ball.mirror, depth);
  }
  // Distance melts everything into the sky at the horizon.
  const double d2 = hit.distance * hit.distance;
  const double haze = d2 / (d2 + kHazeDistance * kHazeDistance);
  return Lerp(colour, Sky({dir.x, 0.0, dir.z}), haze);
}

}  // namespace

GreyImage RenderSpheres(std::uint32_t width, std::uint32_t height) {
  const Vec3 eye{0.2, 2.3, -6.9};
  const Vec3 ahead = Normalize(Vec3{0.35, 0.75, 0.0} - eye);
  const Vec3 right = Normalize(Cross({0, 1, 0}, ahead));
  const Vec3 up = Cross(ahead, right);
  const double half_height = 0.40;  // tangent of half the vertical field of view
  const double half_width = half_height * width / height;

  return Rasterize(width, height, 3, [&](double x, double y) {
    const double sx = (2.0 * x / width - 1.0) * half_width;
    const double sy = (1.0 - 2.0 * y / height) * half_height;
    const Vec3 dir = Normalize(ahead + right * sx + up * sy);
    // Display brightness: the square root stands in for the screen's gamma,
    // and the black point is lowered so the deepest shadows reach black.
    constexpr double kBlack = 0.15;
    return (std::sqrt(Clamp01(Trace(eye, dir, 0))) - kBlack) / (1.0 - kBlack);
  });
}

}  // namespace huevane::assets

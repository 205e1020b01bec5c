// Three-component vectors for the ray caster.
#pragma once

#include <cmath>

namespace huevane::assets {

struct Vec3 {
  double x = 0, y = 0, z = 0;

  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
};

constexpr double Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// sqrt is correctly rounded by IEEE 754, so it is as reproducible as +-*/.
inline double Length(Vec3 v) {
  return std::sqrt(Dot(v, v));
}

inline Vec3 Normalize(Vec3 v) {
  return v * (1.0 / Length(v));
}

// The mirror direction of d about the unit normal n.
constexpr Vec3 Reflect(Vec3 d, Vec3 n) {
  return d - n * (2.0 * Dot(d, n));
}

}  // namespace huevane::assets

// The first backdrop: shaded spheres on a checkered, faintly reflective floor
// under a graded sky, drawn by a small ray caster.
#pragma once

#include <cstdint>

#include "assets/generator/picture.h"

namespace huevane::assets {

GreyImage RenderSpheres(std::uint32_t width, std::uint32_t height);

}  // namespace huevane::assets

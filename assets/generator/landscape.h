// The second backdrop: layered mountain ranges fading into haze towards a low
// sun, a still lake that mirrors them, and a dark wooded bank in front.
#pragma once

#include <cstdint>

#include "assets/generator/picture.h"

namespace huevane::assets {

GreyImage RenderLandscape(std::uint32_t width, std::uint32_t height);

}  // namespace huevane::assets

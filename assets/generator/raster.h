// Turns a continuous picture, given as a function of the position, into a
// dithered grey image.
#pragma once

#include <cstdint>
#include <functional>

#include "assets/generator/picture.h"

namespace huevane::assets {

// Brightness 0..1 at a point of the picture, in pixel units: (0, 0) is the
// top-left corner of the top-left pixel, (width, height) the far corner.
using PictureFunction = std::function<double(double x, double y)>;

// Averages grid x grid evenly spaced samples inside each pixel, which smooths
// edges and fine patterns, then dithers the result to 8 bits.
GreyImage Rasterize(std::uint32_t width, std::uint32_t height, int grid,
                    const PictureFunction& picture);

}  // namespace huevane::assets

/*
 * Calls the picture function grid * grid times per pixel, row by row from the top, so grid must be
 * at least 1.
 */
#include "assets/generator/raster.h"

#include "assets/generator/shade.h"

namespace huevane::assets {

GreyImage Rasterize(std::uint32_t width, std::uint32_t height, int grid,
                    const PictureFunction& picture) {
  GreyImage image{width, height, {}};
  image.levels.reserve(std::size_t{width} * height);
  const double step = 1.0 / grid;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      double sum = 0.0;
      for (int sy = 0; sy < grid; ++sy) {
        for (int sx = 0; sx < grid; ++sx) {
          // Grid 3 samples at offsets 1/6, 1/2 and 5/6. Clamping comes before averaging, so one
          // overbright sample cannot outweigh the rest.
          sum += Clamp01(picture(x + (sx + 0.5) * step, y + (sy + 0.5) * step));
        }
      }
      image.levels.push_back(DitheredLevel(sum / (grid * grid), x, y));
    }
  }
  return image;
}

}  // namespace huevane::assets

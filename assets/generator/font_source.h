// Writes rasterised glyphs as the C++ source of assets/font_data.cpp.
#pragma once

#include <string>

#include "assets/generator/font_raster.h"

namespace huevane::assets {

std::string FontSource(const FontRaster& font);

}  // namespace huevane::assets

// Writes the icon as the C++ source of assets/icon_data.cpp.
#pragma once

#include <string>

#include "assets/generator/icon_art.h"

namespace huevane::assets {

std::string IconSource(const IconArt& art);

}  // namespace huevane::assets

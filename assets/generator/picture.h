// An 8-bit picture of grey levels, the form in which the backdrops are drawn.
#pragma once

#include <cstdint>
#include <vector>

namespace huevane::assets {

struct GreyImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> levels;  // width * height, top row first
};

}  // namespace huevane::assets

// The size a caller may ask a picture to be fitted to.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/bmp/picture.h"

namespace huevane::platform::bmp {

// Both sides 0 (the picture's own size) or both within 1..kMaxSide; anything
// else is the caller's mistake, not the file's: std::invalid_argument.
inline void CheckRequestedSize(std::uint32_t width, std::uint32_t height) {
  const bool own_size = width == 0 && height == 0;
  const bool in_range = width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
  if (!own_size && !in_range) {
    throw std::invalid_argument("cannot fit a picture to " + std::to_string(width) + "x" +
                                std::to_string(height));
  }
}

}  // namespace huevane::platform::bmp

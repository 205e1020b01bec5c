// Little-endian fields of a file held in memory, read with a bounds check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/bmp/picture.h"

namespace huevane::platform::bmp {

// The value of `count` bytes (1 to 4) at `at`, lowest byte first. Throws
// BmpError when they run past the end: headers are read before their size is
// known to fit, so the read itself must refuse.
inline std::uint32_t LeBytes(std::span<const std::uint8_t> bytes, std::size_t at,
                             std::size_t count) {
  if (at > bytes.size() || bytes.size() - at < count) {
    throw BmpError("file ends inside its headers");
  }
  std::uint32_t value = 0;
  for (std::size_t i = count; i-- > 0;) value = (value << 8) | bytes[at + i];
  return value;
}

inline std::uint16_t Le16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(LeBytes(bytes, at, 2));
}

inline std::uint32_t Le32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return LeBytes(bytes, at, 4);
}

}  // namespace huevane::platform::bmp

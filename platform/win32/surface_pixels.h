// Writing a loaded picture into locked surface memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace huevane::platform::win32 {

// Locked 8-bit surface memory: rows start pitch bytes apart, and a pitch is
// often wider than the width.
struct SurfaceRows {
  std::uint8_t* first = nullptr;
  std::ptrdiff_t pitch = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Copies a width x height picture of indices, top row first, into the rows,
// as far as both reach. The bytes between the end of a row and the next row
// are left alone.
void CopyIndices(std::span<const std::uint8_t> indices, std::uint32_t width, std::uint32_t height,
                 const SurfaceRows& rows);

}  // namespace huevane::platform::win32

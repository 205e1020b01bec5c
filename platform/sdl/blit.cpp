/*
 * Checks that a rectangle fits both its source and its target, and copies it row by row, one byte
 * per pixel. BlitProblem reports a misfit as readable text, and CopyRect tests no bounds itself,
 * so it must only be given what BlitProblem accepted for the same buffers.
 */
#include "platform/sdl/blit.h"

#include <cstring>
#include <sstream>

namespace huevane::platform::sdl {
namespace {

std::string Describe(const Rect& r) {
  std::ostringstream out;
  out << "the rectangle (" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
  return out.str();
}

std::string Size(std::uint32_t width, std::uint32_t height) {
  std::ostringstream out;
  out << width << "x" << height;
  return out.str();
}

}  // namespace

std::optional<std::string> BlitProblem(std::int32_t x, std::int32_t y, const Rect& sourceRect,
                                       std::uint32_t sourceWidth, std::uint32_t sourceHeight,
                                       std::uint32_t targetWidth, std::uint32_t targetHeight) {
  const Rect& r = sourceRect;
  if (r.left >= r.right || r.top >= r.bottom) return Describe(r) + " is empty";
  // The right and bottom edges are exclusive: a 640-wide source accepts right = 640.
  if (r.left < 0 || r.top < 0 || static_cast<std::int64_t>(r.right) > sourceWidth ||
      static_cast<std::int64_t>(r.bottom) > sourceHeight) {
    return Describe(r) + " is outside the " + Size(sourceWidth, sourceHeight) + " source";
  }
  // Summed in 64 bits so that a large x cannot wrap round and pass: 2147483647 plus a width of 10
  // gives 2147483657.
  const std::int64_t right = static_cast<std::int64_t>(x) + r.right - r.left;
  const std::int64_t bottom = static_cast<std::int64_t>(y) + r.bottom - r.top;
  if (x < 0 || y < 0 || right > targetWidth || bottom > targetHeight) {
    std::ostringstream out;
    out << Describe(r) << " at (" << x << "," << y << ") is outside the "
        << Size(targetWidth, targetHeight) << " target";
    return out.str();
  }
  return std::nullopt;
}

void CopyRect(const SurfaceBuffer& source, const Rect& sourceRect, SurfaceBuffer& target,
              std::int32_t x, std::int32_t y) {
  const auto width = static_cast<std::size_t>(sourceRect.right - sourceRect.left);
  const auto rows = static_cast<std::size_t>(sourceRect.bottom - sourceRect.top);
  // Rows follow each other without padding, so the width is also the step from row to row.
  const auto at = [](const SurfaceBuffer& b, std::int64_t column, std::int64_t row) {
    return static_cast<std::size_t>(row) * b.width + static_cast<std::size_t>(column);
  };
  // Downwards copies within one buffer go bottom row first.
  const bool upwards = &source == &target && y > sourceRect.top;
  for (std::size_t i = 0; i < rows; ++i) {
    // With y 5, a source top of 3 and 4 rows the order is 3, 2, 1, 0. Going forwards, the first
    // row would overwrite buffer row 5 before it was read.
    const std::size_t row = upwards ? rows - 1 - i : i;
    const auto offset = static_cast<std::int64_t>(row);
    // A sideways copy within one buffer overlaps inside the row itself, which memmove allows and
    // memcpy does not.
    std::memmove(target.pixels.data() + at(target, x, y + offset),
                 source.pixels.data() + at(source, sourceRect.left, sourceRect.top + offset),
                 width);
  }
}

}  // namespace huevane::platform::sdl

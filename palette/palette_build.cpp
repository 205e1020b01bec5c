/*
 * Fills the palette table in place, either with a plain grey ramp or with that ramp shifted per
 * channel and clamped to bytes. A shift first compares its three offsets with the largest one that
 * keeps the sum in 16 bits at every index. Up to that offset a plain loop runs; beyond it a slower
 * loop tests each sum and throws at the first one that overflows.
 */
#include "palette/palette_build.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "platform/constants.h"
#include "platform/failure.h"

namespace huevane {
namespace {

constexpr int kLargestSum = std::numeric_limits<std::int16_t>::max();

[[noreturn]] void Overflow(int index, std::int16_t offset, const char* channel) {
  throw platform::Failure("ModifyPalette", platform::status::kOverflow,
                          std::string("overflow: index ") + std::to_string(index) + " + " +
                              channel + " offset " + std::to_string(offset) +
                              " leaves the 16-bit range");
}

// Clamps before narrowing: 300 becomes 255, where a bare cast would wrap it to 44, and -40 becomes
// 0.
std::uint8_t Clamped(int v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// Offsets this large overflow at some index: built entry by entry, so the
// entries before that index are rebuilt as the loop reaches them.
void BuildCheckingEachSum(platform::PaletteTable& entries, std::int16_t redOffset,
                          std::int16_t greenOffset, std::int16_t blueOffset) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int index = static_cast<int>(i);
    const struct {
      std::int16_t offset;
      const char* name;
      std::uint8_t platform::PaletteEntry::*channel;
    } channels[] = {{redOffset, "red", &platform::PaletteEntry::peRed},
                    {greenOffset, "green", &platform::PaletteEntry::peGreen},
                    {blueOffset, "blue", &platform::PaletteEntry::peBlue}};
    for (const auto& c : channels) {
      // Only the upper end needs a test, because an index is never negative and so cannot push the
      // sum below the 16-bit minimum. With a red offset of 32700 and the others 0, index 67 gives
      // 32767 and passes; index 68 throws, leaving entries 0 to 67 rebuilt.
      if (index + c.offset > kLargestSum) Overflow(index, c.offset, c.name);
      entries[i].*c.channel = Clamped(index + c.offset);
    }
  }
}

}  // namespace

void BuildGreyRamp(platform::PaletteTable& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto level = static_cast<std::uint8_t>(i);
    entries[i].peRed = level;
    entries[i].peGreen = level;
    entries[i].peBlue = level;
  }
}

void BuildShiftedPalette(platform::PaletteTable& entries, std::int16_t redOffset,
                         std::int16_t greenOffset, std::int16_t blueOffset) {
  // 32767 - 255 = 32512: up to this offset even index 255 stays in range.
  constexpr int kLargestSafeOffset = kLargestSum - 255;
  if (redOffset > kLargestSafeOffset || greenOffset > kLargestSafeOffset ||
      blueOffset > kLargestSafeOffset) {
    BuildCheckingEachSum(entries, redOffset, greenOffset, blueOffset);
    return;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int index = static_cast<int>(i);
    entries[i].peRed = Clamped(index + redOffset);
    entries[i].peGreen = Clamped(index + greenOffset);
    entries[i].peBlue = Clamped(index + blueOffset);
  }
}

}  // namespace huevane

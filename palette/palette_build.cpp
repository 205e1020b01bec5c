#include "palette/palette_build.h"

#include <cstddef>
#include <limits>
#include <string>

#include "platform/constants.h"
#include "platform/failure.h"

namespace huevane {
namespace {

std::uint8_t ShiftedChannel(int index, std::int16_t offset, const char* channel) {
  const int v = index + offset;
  if (v > std::numeric_limits<std::int16_t>::max()) {
    throw platform::Failure("ModifyPalette", platform::status::kOverflow,
                            std::string("overflow: index ") + std::to_string(index) + " + " +
                                channel + " offset " + std::to_string(offset) +
                                " leaves the 16-bit range");
  }
  if (v >= 255) return 255;
  if (v <= 0) return 0;
  return static_cast<std::uint8_t>(v);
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
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int index = static_cast<int>(i);
    entries[i].peRed = ShiftedChannel(index, redOffset, "red");
    entries[i].peGreen = ShiftedChannel(index, greenOffset, "green");
    entries[i].peBlue = ShiftedChannel(index, blueOffset, "blue");
  }
}

}  // namespace huevane

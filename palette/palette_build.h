// The palette arithmetic: pure functions over the 256-entry table.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace huevane {

// Entry i becomes (i, i, i); flags are left as they are.
void BuildGreyRamp(platform::PaletteTable& entries);

// Every channel of entry i becomes i + that channel's offset, clamped to
// 0..255. The sum is a signed 16-bit one: when it leaves that range the
// build throws platform::Failure with status::kOverflow, leaving the table
// partly rebuilt.
void BuildShiftedPalette(platform::PaletteTable& entries, std::int16_t redOffset,
                         std::int16_t greenOffset, std::int16_t blueOffset);

}  // namespace huevane

// Uncompressed pixel rows, indexed or direct colour.
#pragma once

#include <cstdint>
#include <span>

#include "platform/bmp/fit.h"
#include "platform/bmp/layout.h"
#include "platform/bmp/palette.h"

namespace huevane::platform::bmp {

// Decodes the rows the fitter shows and skips the others unread. `file`
// holds the BytesUsed(layout) bytes that ParseLayout checked.
void PutUncompressedRows(std::span<const std::uint8_t> file, const Layout& layout,
                         const GreyPalette& palette, Fitter& fitter);

}  // namespace huevane::platform::bmp

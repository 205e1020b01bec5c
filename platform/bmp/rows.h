// Uncompressed pixel rows, indexed or direct colour.
#pragma once

#include <cstdint>

#include "platform/bmp/fit.h"
#include "platform/bmp/layout.h"
#include "platform/bmp/palette.h"
#include "platform/bmp/source.h"

namespace huevane::platform::bmp {

// Decodes the rows the fitter shows, reading each alone from `file`, and
// skips the others unread.
void PutUncompressedRows(ByteSource& file, const Layout& layout, const GreyPalette& palette,
                         Fitter& fitter);

}  // namespace huevane::platform::bmp

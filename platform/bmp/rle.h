// Run-length coded pictures (RLE8 and RLE4).
#pragma once

#include <cstdint>
#include <span>

#include "platform/bmp/fit.h"
#include "platform/bmp/layout.h"
#include "platform/bmp/palette.h"

namespace huevane::platform::bmp {

// Decodes the stream in the BytesUsed(layout) bytes of `file`, one source row
// at a time. Broken streams decode as far as they make sense: runs past the
// right edge are cut, a stream that ends early or moves past the top row ends
// the picture, and pixels it never reaches keep the fitter's fill (index 0).
void PutRunLengthRows(std::span<const std::uint8_t> file, const Layout& layout,
                      const GreyPalette& palette, Fitter& fitter);

}  // namespace huevane::platform::bmp

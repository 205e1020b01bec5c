// Run-length coded pictures (RLE8 and RLE4).
#pragma once

#include <cstdint>

#include "platform/bmp/fit.h"
#include "platform/bmp/layout.h"
#include "platform/bmp/palette.h"
#include "platform/bmp/source.h"

namespace huevane::platform::bmp {

// Decodes the stream that the layout places in `file`, one source row at a
// time, reading the stream a piece at a time. Broken streams decode as far
// as they make sense: runs past the right edge are cut, a stream that ends
// early or moves past the top row ends the picture, and pixels it never
// reaches keep the fitter's fill (index 0).
void PutRunLengthRows(ByteSource& file, const Layout& layout, const GreyPalette& palette,
                      Fitter& fitter);

}  // namespace huevane::platform::bmp

// Decoding the pixels of a file whose headers and palette have been read.
#pragma once

#include <cstdint>

#include "platform/bmp/layout.h"
#include "platform/bmp/palette.h"
#include "platform/bmp/picture.h"
#include "platform/bmp/source.h"

namespace huevane::platform::bmp {

// The picture fitted to width x height (0 x 0: its own size), its pixels read
// from `pixels` as the layout places them. Throws BmpError.
GreyPicture DecodePixels(const Layout& layout, const GreyPalette& palette, ByteSource& pixels,
                         std::uint32_t width, std::uint32_t height);

}  // namespace huevane::platform::bmp

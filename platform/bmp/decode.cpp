/*
 * Decodes pixels into a fitted grey picture: the layout's encoding picks the row reader, which
 * feeds a Fitter whose result is moved out. DecodeGrey runs the whole chain over a file in memory,
 * from size check to pixels.
 */
#include "platform/bmp/decode.h"

#include "platform/bmp/fit.h"
#include "platform/bmp/request.h"
#include "platform/bmp/rle.h"
#include "platform/bmp/rows.h"

namespace huevane::platform::bmp {

GreyPicture DecodePixels(const Layout& layout, const GreyPalette& palette, ByteSource& pixels,
                         std::uint32_t width, std::uint32_t height) {
  // Width alone decides, as a request with just one side 0 is refused before this point.
  const bool own_size = width == 0;
  // Pixels that no row writes keep the grey of index 0.
  Fitter fitter(layout.width, layout.height, own_size ? layout.width : width,
                own_size ? layout.height : height, palette[0]);
  if (layout.encoding == Encoding::kRle8 || layout.encoding == Encoding::kRle4) {
    PutRunLengthRows(pixels, layout, palette, fitter);
  } else {
    PutUncompressedRows(pixels, layout, palette, fitter);
  }
  return fitter.Take();
}

GreyPicture DecodeGrey(std::span<const std::uint8_t> file, std::uint32_t width,
                       std::uint32_t height) {
  CheckRequestedSize(width, height);
  const Layout layout = ParseLayout(file, file.size());
  // Whatever follows the pixels is never looked at.
  file = file.first(BytesUsed(layout));
  MemorySource pixels(file);
  return DecodePixels(layout, ReadGreyPalette(file, layout), pixels, width, height);
}

}  // namespace huevane::platform::bmp

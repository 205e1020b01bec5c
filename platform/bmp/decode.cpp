#include "platform/bmp/fit.h"
#include "platform/bmp/layout.h"
#include "platform/bmp/palette.h"
#include "platform/bmp/picture.h"
#include "platform/bmp/request.h"
#include "platform/bmp/rle.h"
#include "platform/bmp/rows.h"

namespace huevane::platform::bmp {

GreyPicture DecodeGrey(std::span<const std::uint8_t> file, std::uint32_t width,
                       std::uint32_t height) {
  CheckRequestedSize(width, height);
  const Layout layout = ParseLayout(file, file.size());
  // Whatever follows the pixels is never looked at.
  file = file.first(BytesUsed(layout));
  const GreyPalette palette = ReadGreyPalette(file, layout);
  const bool own_size = width == 0;
  Fitter fitter(layout.width, layout.height, own_size ? layout.width : width,
                own_size ? layout.height : height, palette[0]);
  if (layout.encoding == Encoding::kRle8 || layout.encoding == Encoding::kRle4) {
    PutRunLengthRows(file, layout, palette, fitter);
  } else {
    PutUncompressedRows(file, layout, palette, fitter);
  }
  return fitter.Take();
}

}  // namespace huevane::platform::bmp

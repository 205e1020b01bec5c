/*
 * Turns uncompressed pixel data into grey rows for the fitter. The bit depth picks one of two
 * decoders, palette indices or packed colours, and both run through one shared loop. That loop
 * reads a row's bytes if the fitter shows the row, and the decoder gives the fitter a function
 * from column to grey value. The function looks into the bytes of the latest read, so it is good
 * only until the next row is read.
 */
#include "platform/bmp/rows.h"

#include "platform/bmp/grey.h"

namespace huevane::platform::bmp {
namespace {

// Calls put(row, bytes) for every shown source row, top row 0; `bytes` holds
// the row's pixels without padding.
template <class Put>
void ForShownRows(ByteSource& file, const Layout& layout, Fitter& fitter, const Put& put) {
  // Rounded up to whole bytes: 3 pixels of 4 bits are 12 bits, so (12 + 7) / 8 = 2 bytes.
  const std::size_t row_bytes = (std::size_t{layout.width} * layout.bits + 7) / 8;
  for (std::uint32_t i = 0; i < layout.height; ++i) {
    // i counts rows as the file stores them. In a bottom-up picture of height 4, i = 0 is row 3.
    const std::uint32_t row = layout.top_down ? i : layout.height - 1 - i;
    if (!fitter.Shows(row)) continue;
    const auto bytes = file.Read(layout.pixel_offset + i * layout.stride, row_bytes);
    // The layout was checked against the file's size, but a file can shrink.
    if (bytes.size() < row_bytes) throw BmpError("pixel data is cut short");
    put(row, bytes);
  }
}

template <unsigned kBits>
void PutIndexedRows(ByteSource& file, const Layout& layout, const GreyPalette& palette,
                    Fitter& fitter) {
  constexpr unsigned kMask = (1u << kBits) - 1;
  ForShownRows(file, layout, fitter, [&](std::uint32_t row, std::span<const std::uint8_t> bytes) {
    fitter.PutRow(row, [&](std::uint32_t x) {
      const std::size_t bit = std::size_t{x} * kBits;
      // The leftmost pixel sits in the highest bits. With 4 bits and x = 3, bit is 12: byte 1,
      // shift 8 - 4 - 4 = 0, the low nibble.
      const unsigned shift = 8 - kBits - static_cast<unsigned>(bit % 8);
      return palette[(unsigned{bytes[bit / 8]} >> shift) & kMask];
    });
  });
}

template <std::size_t kBytes>
void PutDirectRows(ByteSource& file, const Layout& layout, Fitter& fitter) {
  const Channel red(layout.masks[0]);
  const Channel green(layout.masks[1]);
  const Channel blue(layout.masks[2]);
  ForShownRows(file, layout, fitter, [&](std::uint32_t row, std::span<const std::uint8_t> bytes) {
    fitter.PutRow(row, [&](std::uint32_t x) {
      const std::size_t at = std::size_t{x} * kBytes;
      std::uint32_t pixel = 0;
      // Lowest byte first in the file, so it goes from the last byte down: 11 22 33 becomes
      // 0x332211.
      for (std::size_t i = kBytes; i-- > 0;) pixel = (pixel << 8) | bytes[at + i];
      return Luma(red(pixel), green(pixel), blue(pixel));
    });
  });
}

}  // namespace

void PutUncompressedRows(ByteSource& file, const Layout& layout, const GreyPalette& palette,
                         Fitter& fitter) {
  switch (layout.bits) {
    case 1:
      return PutIndexedRows<1>(file, layout, palette, fitter);
    case 2:
      return PutIndexedRows<2>(file, layout, palette, fitter);
    case 4:
      return PutIndexedRows<4>(file, layout, palette, fitter);
    case 8:
      return PutIndexedRows<8>(file, layout, palette, fitter);
    case 16:
      return PutDirectRows<2>(file, layout, fitter);
    case 24:
      return PutDirectRows<3>(file, layout, fitter);
    default:
      return PutDirectRows<4>(file, layout, fitter);
  }
}

}  // namespace huevane::platform::bmp

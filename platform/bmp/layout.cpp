/*
 * Turns the headers of a bitmap file into a Layout that the decoders can follow without checking
 * positions again. ParseLayout reads either header kind into a common Declared record, checks
 * that, then derives the encoding, masks, palette position and pixel extent in turn. The order
 * matters, since later steps subtract, shift and narrow values that earlier checks have bounded.
 * Whatever cannot be decoded ends in a BmpError.
 */
#include "platform/bmp/layout.h"

#include <algorithm>
#include <string>

#include "platform/bmp/le_bytes.h"
#include "platform/bmp/picture.h"

namespace huevane::platform::bmp {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;  // OS/2 1.x
constexpr std::size_t kInfoHeaderSize = 40;  // and its longer versions

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitFields = 3;
constexpr std::uint32_t kBiAlphaBitFields = 6;

// The longer headers begin with the same fields as the 40-byte one, so ReadInfoHeader serves them
// all.
bool IsInfoHeaderSize(std::uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool IsKnownBitCount(std::uint16_t bits) {
  return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The fields common to both header kinds, before they are checked.
struct Declared {
  // Wide enough to negate a height of -2147483648, which a 32-bit signed value could not hold as a
  // positive number.
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint16_t planes = 0;
  std::uint16_t bits = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t colours_used = 0;
};

// Sizes here are unsigned 16-bit values, so the height is never negative and the picture never
// top-down. Compression and colour count have no field and keep their defaults: uncompressed, with
// a full palette.
Declared ReadCoreHeader(std::span<const std::uint8_t> head) {
  constexpr std::size_t at = kFileHeaderSize;
  return {.width = Le16(head, at + 4),
          .height = Le16(head, at + 6),
          .planes = Le16(head, at + 8),
          .bits = Le16(head, at + 10)};
}

// Width and height are signed here: a negative height marks a top-down picture and must survive
// the read, while a width of 0xFFFFFFFF becomes -1 and is refused by CheckSize.
Declared ReadInfoHeader(std::span<const std::uint8_t> head) {
  constexpr std::size_t at = kFileHeaderSize;
  return {.width = static_cast<std::int32_t>(Le32(head, at + 4)),
          .height = static_cast<std::int32_t>(Le32(head, at + 8)),
          .planes = Le16(head, at + 12),
          .bits = Le16(head, at + 14),
          .compression = Le32(head, at + 16),
          .colours_used = Le32(head, at + 32)};
}

// Expects a bit count that IsKnownBitCount has accepted, as the uncompressed case only separates
// palette indices from direct colour and would take 0 bits for indexed.
Encoding EncodingOf(const Declared& d) {
  switch (d.compression) {
    case kBiRgb:
      return d.bits <= 8 ? Encoding::kIndexed : Encoding::kDirect;
    case kBiRle8:
      if (d.bits == 8) return Encoding::kRle8;
      break;
    case kBiRle4:
      if (d.bits == 4) return Encoding::kRle4;
      break;
    case kBiBitFields:
    case kBiAlphaBitFields:
      if (d.bits == 16 || d.bits == 32) return Encoding::kDirect;
      break;
    default:
      break;
  }
  throw BmpError("unsupported compression " + std::to_string(d.compression) + " for " +
                 std::to_string(d.bits) + " bits per pixel");
}

// Bounding both sides by kMaxSide also keeps the later size products small and lets ParseLayout
// narrow them to 32 bits without loss.
void CheckSize(const Declared& d) {
  if (d.width <= 0) throw BmpError("width " + std::to_string(d.width) + " is not positive");
  if (d.height == 0) throw BmpError("height is zero");
  const std::int64_t height = d.height < 0 ? -d.height : d.height;
  if (d.width > kMaxSide || height > kMaxSide) {
    throw BmpError("size " + std::to_string(d.width) + "x" + std::to_string(height) +
                   " is beyond the limit of " + std::to_string(kMaxSide));
  }
}

// Default masks for BI_RGB direct colour: 5-5-5 in 16 bits, bytes otherwise.
std::array<std::uint32_t, 3> DefaultMasks(std::uint16_t bits) {
  if (bits == 16) return {0x7C00, 0x03E0, 0x001F};
  return {0xFF0000, 0x00FF00, 0x0000FF};
}

// Sets how many bytes the pixels may use of the `available` after their
// offset; refuses uncompressed rows that cannot all be there.
void PlacePixels(Layout& layout, std::uint64_t available) {
  const std::uint64_t width = layout.width;
  const std::uint64_t height = layout.height;
  if (layout.encoding == Encoding::kRle8 || layout.encoding == Encoding::kRle4) {
    // The longest stream a picture can need: a 4-byte delta per pixel, an
    // end of line per row, an end of bitmap.
    layout.pixel_bytes =
        static_cast<std::size_t>(std::min(available, 4 * width * height + 2 * height + 2));
    // A run-length stream has no fixed row length, so the stride stays 0 and a short stream is not
    // refused here.
    return;
  }
  // Rows are padded to whole 4-byte units. At 24 bits a width of 5 takes 120 bits, or 15 bytes,
  // and the stride is 16; two such rows need 16 + 15 = 31 bytes.
  const std::uint64_t row_bits = width * layout.bits;
  layout.stride = static_cast<std::size_t>((row_bits + 31) / 32 * 4);
  // The last row's padding may be missing: writers often leave it out.
  const std::uint64_t needed = layout.stride * (height - 1) + (row_bits + 7) / 8;
  if (needed > available) {
    throw BmpError("pixel data is cut short: " + std::to_string(needed) + " bytes needed, " +
                   std::to_string(available) + " in the file");
  }
  layout.pixel_bytes = static_cast<std::size_t>(needed);
}

}  // namespace

Layout ParseLayout(std::span<const std::uint8_t> head, std::uint64_t file_size) {
  if (head.size() > file_size) head = head.first(static_cast<std::size_t>(file_size));
  // The length test comes first, so that an empty or one-byte file is refused without touching
  // missing bytes.
  if (head.size() < 2 || head[0] != 'B' || head[1] != 'M') {
    throw BmpError("not a bitmap file (no BM signature)");
  }
  const std::uint32_t pixel_offset = Le32(head, 10);
  const std::uint32_t header_size = Le32(head, kFileHeaderSize);
  if (header_size != kCoreHeaderSize && !IsInfoHeaderSize(header_size)) {
    throw BmpError("unsupported header size " + std::to_string(header_size));
  }
  const bool core = header_size == kCoreHeaderSize;
  const Declared d = core ? ReadCoreHeader(head) : ReadInfoHeader(head);

  // These checks come before the conversions below: the size is narrowed to unsigned, and the bit
  // count picks the encoding and later serves as a shift distance.
  CheckSize(d);
  if (d.planes != 1) throw BmpError(std::to_string(d.planes) + " colour planes, not 1");
  if (!IsKnownBitCount(d.bits)) {
    throw BmpError("unsupported bit count " + std::to_string(d.bits));
  }

  Layout layout;
  layout.width = static_cast<std::uint32_t>(d.width);
  layout.height = static_cast<std::uint32_t>(d.height < 0 ? -d.height : d.height);
  layout.top_down = d.height < 0;
  layout.bits = d.bits;
  layout.encoding = EncodingOf(d);
  const bool rle = layout.encoding == Encoding::kRle8 || layout.encoding == Encoding::kRle4;
  if (rle && layout.top_down) throw BmpError("run-length pictures cannot be top-down");

  // Bit-field masks sit inside the longer headers, or just after a 40-byte one.
  std::size_t headers_end = kFileHeaderSize + header_size;
  layout.masks = DefaultMasks(d.bits);
  if (d.compression == kBiBitFields || d.compression == kBiAlphaBitFields) {
    // Both places are the same offset, 14 + 40 = 54. Core headers never get here because their
    // compression stays kBiRgb.
    const std::size_t at = kFileHeaderSize + kInfoHeaderSize;
    for (std::size_t i = 0; i < 3; ++i) layout.masks[i] = Le32(head, at + 4 * i);
    // Masks after a 40-byte header push the palette back, from 54 to 66 with three masks or to 70
    // with four. The fourth is stepped over, not read.
    if (header_size == kInfoHeaderSize) {
      headers_end += d.compression == kBiAlphaBitFields ? 16 : 12;
    }
  }

  // Passing this test and the next keeps the two subtractions below, for the palette's room and
  // for the bytes left to the pixels, from wrapping below zero.
  if (pixel_offset < headers_end) {
    throw BmpError("pixel data offset " + std::to_string(pixel_offset) +
                   " lies inside the headers, which end at " + std::to_string(headers_end));
  }
  if (pixel_offset > file_size) {
    throw BmpError("pixel data offset " + std::to_string(pixel_offset) +
                   " is beyond the end of the file (" + std::to_string(file_size) + " bytes)");
  }
  layout.pixel_offset = pixel_offset;

  // A palette declaring more entries than the bits can index keeps the usable
  // ones; one overlapping the pixels keeps those before them.
  layout.palette_offset = headers_end;
  layout.palette_entry_size = core ? 3 : 4;
  if (d.bits <= 8) {
    // A colour count of 0 means a full palette. With 8 bits, headers ending at 54 and pixels at
    // 454, 256 entries are declared but there is room for 400 / 4 = 100, so 100 are kept.
    const std::uint64_t indexable = std::uint64_t{1} << d.bits;
    const std::uint64_t declared = d.colours_used == 0 ? indexable : d.colours_used;
    const std::uint64_t room = (pixel_offset - headers_end) / layout.palette_entry_size;
    layout.palette_count = static_cast<std::size_t>(std::min({declared, indexable, room}));
  }

  PlacePixels(layout, file_size - pixel_offset);
  return layout;
}

}  // namespace huevane::platform::bmp

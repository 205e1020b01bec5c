/*
 * Encodes a square palette image in memory and returns the bytes of a PNG. EncodeIconPng emits the
 * signature and then the chunks, whose order matters: PLTE must precede both tRNS and IDAT. The
 * pixels pass through PackedRows, which also checks them, then through Compressed, and AppendChunk
 * frames each result. Failures surface as exceptions, so no partial file is returned.
 */
#include "assets/generator/png_file.h"

#include <zlib.h>

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace huevane::assets {
namespace {

using Bytes = std::vector<std::uint8_t>;

// PNG stores every field big-endian, unlike the Windows formats.
void AppendU32BigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// Length, type, data, and the CRC of type and data.
void AppendChunk(Bytes& out, std::string_view type, const Bytes& data) {
  AppendU32BigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The CRC leaves out the length field, so it starts at typeAt, an offset that stays valid when
  // an insert reallocates the buffer.
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  AppendU32BigEndian(out, static_cast<std::uint32_t>(crc));
}

// Each row: filter type 0, then two pixels a byte, the left one high.
Bytes PackedRows(const IconImage& image) {
  const auto size = static_cast<std::size_t>(image.size);
  Bytes rows;
  rows.reserve((1 + (size + 1) / 2) * size);
  for (std::size_t y = 0; y < size; ++y) {
    rows.push_back(0);
    for (std::size_t x = 0; x < size; x += 2) {
      const std::uint8_t left = image.indices[y * size + x];
      // With an odd width the last byte has no right pixel and its low half is zero: size 5 gives
      // 1 + 3 bytes a row.
      const std::uint8_t right = x + 1 < size ? image.indices[y * size + x + 1] : 0;
      // A larger index does not fit in four bits: a right value of 16 could alter the left pixel.
      if (left > 15 || right > 15) {
        throw std::invalid_argument("EncodeIconPng: an index beyond the palette");
      }
      rows.push_back(static_cast<std::uint8_t>(left << 4 | right));
    }
  }
  return rows;
}

Bytes Compressed(const Bytes& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(size);
  // On entry size is the buffer's capacity; on success zlib sets it to the bytes written, hence
  // the resize below.
  if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("EncodeIconPng: compression failed");
  }
  packed.resize(size);
  return packed;
}

}  // namespace

std::vector<std::uint8_t> EncodeIconPng(const std::array<IconColour, 16>& palette,
                                        const IconImage& image) {
  if (image.size < 1) throw std::invalid_argument("EncodeIconPng: an image size below 1");
  const auto side = static_cast<std::uint32_t>(image.size);

  Bytes header;
  AppendU32BigEndian(header, side);
  AppendU32BigEndian(header, side);
  // 4 bits, palette colour, deflate, adaptive filtering, no interlace.
  header.insert(header.end(), {4, 3, 0, 0, 0});

  Bytes colours;
  for (const IconColour& c : palette) colours.insert(colours.end(), {c.red, c.green, c.blue});

  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  AppendChunk(out, "IHDR", header);
  AppendChunk(out, "PLTE", colours);
  // Alpha for entry 0 only; the entries after it stay opaque.
  AppendChunk(out, "tRNS", {0});
  AppendChunk(out, "IDAT", Compressed(PackedRows(image)));
  AppendChunk(out, "IEND", {});
  return out;
}

}  // namespace huevane::assets

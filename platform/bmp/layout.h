// Where a bitmap file keeps its palette and pixels, read from its headers and
// checked against the file's size before any pixel is decoded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace huevane::platform::bmp {

enum class Encoding {
  kIndexed,  // 1, 2, 4 or 8 bits per pixel into the palette
  kRle8,     // run-length coded 8-bit indices, bottom row first
  kRle4,     // run-length coded 4-bit indices, bottom row first
  kDirect,   // 16, 24 or 32 bits per pixel, colour channels under masks
};

struct Layout {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool top_down = false;
  std::uint16_t bits = 0;
  Encoding encoding = Encoding::kIndexed;
  // Red, green and blue masks of a direct-colour pixel.
  std::array<std::uint32_t, 3> masks{};
  std::size_t palette_offset = 0;
  std::size_t palette_entry_size = 0;  // 3 in OS/2 core headers, else 4
  std::size_t palette_count = 0;       // entries present, at most 2^bits
  std::size_t pixel_offset = 0;
  std::size_t pixel_bytes = 0;  // the part of the file the pixels may use
  std::size_t stride = 0;       // bytes from row to row, uncompressed only
};

// The most leading bytes of a file that ParseLayout reads.
inline constexpr std::size_t kHeadBytes = 14 + 124;

// Reads the headers at the start of `head` (the whole file or at least its
// first kHeadBytes) of a file of `file_size` bytes. Throws BmpError for a
// file this loader cannot decode or whose pixels cannot fit in it.
Layout ParseLayout(std::span<const std::uint8_t> head, std::uint64_t file_size);

// How much of the file decoding reads: the rest may be left unread.
inline std::size_t BytesUsed(const Layout& layout) {
  return layout.pixel_offset + layout.pixel_bytes;
}

}  // namespace huevane::platform::bmp

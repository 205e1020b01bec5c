// The dialog font: the printable ASCII glyphs of DejaVu Sans, rasterised with
// anti-aliasing at one pixel size, so that the program draws readable text
// with no font file or font library at run time.
#pragma once

#include <cstdint>
#include <span>

namespace huevane::assets {

inline constexpr char kFirstGlyph = ' ';
inline constexpr char kLastGlyph = '~';

struct Glyph {
  std::uint8_t width;  // of the coverage bitmap, in pixels
  std::uint8_t height;
  std::int8_t left;      // from the pen position to the bitmap's left column
  std::int8_t top;       // from the baseline up to the bitmap's top row
  std::uint8_t advance;  // to the next pen position
  std::uint32_t offset;  // of the bitmap's first byte in Font::coverage
};

// A pen adjustment between two glyphs ("AV" closer together).
struct KerningPair {
  char left;
  char right;
  std::int8_t adjust;
};

struct Font {
  int pixelSize;
  int ascent;      // above the baseline, in pixels
  int descent;     // below the baseline, in pixels
  int lineHeight;  // from one baseline to the next
  // kFirstGlyph to kLastGlyph, in order.
  std::span<const Glyph> glyphs;
  // One byte per pixel, 0 (none) to 255 (fully covered), row-major per glyph.
  std::span<const std::uint8_t> coverage;
  // Sorted by left, then right; pairs without an adjustment are left out.
  std::span<const KerningPair> kerning;
};

extern const Font kDialogFont;

}  // namespace huevane::assets

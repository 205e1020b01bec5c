/*
 * Draws a line of text glyph by glyph. DrawText moves a pen along the baseline and places each
 * glyph, DrawGlyph clips it to the canvas, and Mix blends the two colours by the glyph's coverage
 * before the result is packed into the canvas format.
 */
#include "platform/sdl/glyph_drawing.h"

#include "platform/sdl/box_text.h"

namespace huevane::platform::sdl {
namespace {

// Adding 127, half the divisor, rounds the division: from 100 to 200 at coverage 128 gives 38427 /
// 255 = 150. Coverage 0 and 255 return from and to exactly.
std::uint32_t MixChannel(std::uint32_t from, std::uint32_t to, std::uint32_t coverage) {
  // Rounded to nearest: (from * (255 - a) + to * a) / 255.
  return (from * (255 - coverage) + to * coverage + 127) / 255;
}

void DrawGlyph(const CanvasPixels& pixels, const PixelPacking& packing, const assets::Font& font,
               const assets::Glyph& glyph, int left, int top, std::uint32_t colour,
               std::uint32_t background) {
  for (int y = 0; y < glyph.height; ++y) {
    const int row = top + y;
    if (row < 0 || row >= pixels.height) continue;
    std::uint32_t* out = pixels.Row(row);
    const std::uint8_t* coverage =
        font.coverage.data() + glyph.offset + static_cast<std::size_t>(y) * glyph.width;
    for (int x = 0; x < glyph.width; ++x) {
      const int column = left + x;
      if (column < 0 || column >= pixels.width || coverage[x] == 0) continue;
      // Blends with the background passed in, not with the pixel already there, so the canvas is
      // never read.
      out[column] = packing.Pack(Mix(background, colour, coverage[x]));
    }
  }
}

}  // namespace

std::uint32_t Mix(std::uint32_t background, std::uint32_t colour, std::uint8_t coverage) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    out |= MixChannel((background >> shift) & 0xFF, (colour >> shift) & 0xFF, coverage) << shift;
  }
  return out;
}

void DrawText(const CanvasPixels& pixels, const PixelPacking& packing, const assets::Font& font,
              int x, int baseline, std::string_view line, std::uint32_t colour,
              std::uint32_t background) {
  int pen = x;
  char previous = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = GlyphFor(line, i);
    // A skipped position leaves previous alone, so kerning joins the characters on either side of
    // it.
    if (c == 0) continue;
    if (previous != 0) pen += Kerning(font, previous, c);
    const assets::Glyph& glyph = GlyphOf(font, c);
    DrawGlyph(pixels, packing, font, glyph, pen + glyph.left, baseline - glyph.top, colour,
              background);
    pen += glyph.advance;
    previous = c;
  }
}

}  // namespace huevane::platform::sdl

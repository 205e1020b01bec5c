// Rasterises the printable ASCII glyphs of a font file with FreeType.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace huevane::assets {

struct RasterGlyph {
  char character = 0;
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  int advance = 0;
  std::vector<std::uint8_t> coverage;  // width * height, top row first
};

struct RasterKerning {
  char left;
  char right;
  int adjust;
};

struct FontRaster {
  int pixelSize = 0;
  int ascent = 0;
  int descent = 0;
  int lineHeight = 0;
  std::vector<RasterGlyph> glyphs;  // ' ' to '~'
  std::vector<RasterKerning> kerning;
};

// The glyphs at pixelSize pixels per em, light hinting (vertical only, which
// keeps the shapes) and 8-bit anti-aliased coverage; advances and kerning
// rounded to whole pixels. Throws std::runtime_error when the file cannot be
// read as a font.
FontRaster RasteriseFont(const std::string& path, int pixelSize);

}  // namespace huevane::assets

/*
 * Loads a font through FreeType and turns its printable ASCII characters into coverage bitmaps,
 * with line metrics and kerning in whole pixels. Two small owner classes release the FreeType
 * handles on every exit, including exceptions. The pixel size must be set before metrics, glyphs
 * or kerning are read, since all of them depend on it.
 */
#include "assets/generator/font_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace huevane::assets {
namespace {

constexpr char kFirst = ' ';
constexpr char kLast = '~';

// FreeType's 26.6 fixed point, rounded to whole pixels.
int Pixels(FT_Pos value) {
  // Adding 32, half a pixel, makes the shift round to nearest: 480 (7.5 pixels) gives 8 and 479
  // gives 7.
  return static_cast<int>((value + 32) >> 6);
}

class Library {
 public:
  Library() {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("cannot start FreeType");
  }
  ~Library() { FT_Done_FreeType(library_); }
  // A copy would release the same handle twice.
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  FT_Library get() const { return library_; }

 private:
  FT_Library library_ = nullptr;
};

class Face {
 public:
  Face(FT_Library library, const std::string& path) {
    if (FT_New_Face(library, path.c_str(), 0, &face_) != 0) {
      throw std::runtime_error("cannot read " + path + " as a font");
    }
  }
  ~Face() { FT_Done_Face(face_); }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  FT_Face get() const { return face_; }

 private:
  FT_Face face_ = nullptr;
};

RasterGlyph Rasterise(FT_Face face, char character) {
  const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(character));
  // Index 0 is FreeType's answer for a character the font lacks; going on would draw the font's
  // missing-glyph shape instead.
  if (index == 0) throw std::runtime_error(std::string("the font has no glyph for ") + character);
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    throw std::runtime_error(std::string("cannot render the glyph for ") + character);
  }
  // The face has one slot that the next load overwrites, so the pixels are copied out before
  // returning.
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  RasterGlyph glyph;
  glyph.character = character;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.advance = Pixels(slot->advance.x);
  for (int y = 0; y < glyph.height; ++y) {
    // Rows lie pitch bytes apart, which may be more than the width, so each is copied separately
    // and without padding.
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    glyph.coverage.insert(glyph.coverage.end(), row, row + glyph.width);
  }
  return glyph;
}

}  // namespace

FontRaster RasteriseFont(const std::string& path, int pixelSize) {
  // Declared before the face so that it is destroyed after it; closing the library first would
  // leave the face's handle dangling.
  Library library;
  Face face(library.get(), path);
  if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    throw std::runtime_error("cannot size " + path + " to " + std::to_string(pixelSize) + " px");
  }
  FontRaster raster;
  raster.pixelSize = pixelSize;
  const FT_Size_Metrics& metrics = face.get()->size->metrics;
  raster.ascent = Pixels(metrics.ascender);
  // FreeType gives the descender as negative below the baseline; the sign is turned to make
  // descent a positive distance.
  raster.descent = -Pixels(metrics.descender);
  raster.lineHeight = Pixels(metrics.height);
  for (char c = kFirst; c <= kLast; ++c) raster.glyphs.push_back(Rasterise(face.get(), c));
  if (FT_HAS_KERNING(face.get())) {
    // Left outside and right inside yields pairs sorted by left, then right.
    for (char left = kFirst; left <= kLast; ++left) {
      const FT_UInt a = FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(left));
      for (char right = kFirst; right <= kLast; ++right) {
        const FT_UInt b = FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(right));
        FT_Vector delta{};
        if (FT_Get_Kerning(face.get(), a, b, FT_KERNING_DEFAULT, &delta) != 0) continue;
        // Grid-fitted: already whole pixels.
        const int adjust = Pixels(delta.x);
        if (adjust != 0) raster.kerning.push_back({left, right, adjust});
      }
    }
  }
  return raster;
}

}  // namespace huevane::assets

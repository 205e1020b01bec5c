/*
 * Paints the message box into 32-bit pixels from a finished BoxLayout. Flat areas go through Fill,
 * which clips to the canvas, while the text and the icon are given the colour that lies behind
 * them. PaintBox works from back to front and ends with PaintButton, which can also run alone when
 * only the button's look has changed.
 */
#include "platform/sdl/box_painter.h"

#include <algorithm>

#include "platform/sdl/box_style.h"
#include "platform/sdl/glyph_drawing.h"
#include "platform/sdl/info_icon.h"

namespace huevane::platform::sdl {
namespace {

using namespace box_style;

void Fill(const CanvasPixels& pixels, const PixelPacking& packing, SDL_Rect rect,
          std::uint32_t colour) {
  // The rectangle is cut to the canvas: x -5 with width 20 fills columns 0 to 14.
  const int left = std::max(rect.x, 0);
  const int right = std::min(rect.x + rect.w, pixels.width);
  const int top = std::max(rect.y, 0);
  const int bottom = std::min(rect.y + rect.h, pixels.height);
  // A rectangle wholly to one side would hand std::fill a reversed range. Rows need no such test,
  // as the loop then runs zero times.
  if (left >= right) return;
  const std::uint32_t packed = packing.Pack(colour);
  for (int y = top; y < bottom; ++y) std::fill(pixels.Row(y) + left, pixels.Row(y) + right, packed);
}

// A one-pixel frame inside rect.
void Outline(const CanvasPixels& pixels, const PixelPacking& packing, SDL_Rect r,
             std::uint32_t colour) {
  Fill(pixels, packing, {r.x, r.y, r.w, 1}, colour);
  Fill(pixels, packing, {r.x, r.y + r.h - 1, r.w, 1}, colour);
  Fill(pixels, packing, {r.x, r.y, 1, r.h}, colour);
  Fill(pixels, packing, {r.x + r.w - 1, r.y, 1, r.h}, colour);
}

}  // namespace

void PaintButton(const CanvasPixels& pixels, const PixelPacking& packing, const assets::Font& font,
                 const BoxLayout& box, ButtonLook look) {
  // Pressed is tested first because BoxInput sets hover as well while the button is held down.
  const std::uint32_t face = look.pressed ? kButtonPressedFace
                             : look.hover ? kButtonHoverFace
                                          : kButtonFace;
  Fill(pixels, packing, box.button, face);
  Outline(pixels, packing, box.button, look.pressed ? kButtonPressedBorder : kButtonBorder);
  // Rounded look: the corner pixels take the strip's colour.
  const SDL_Rect& b = box.button;
  for (const auto& [x, y] : {std::pair{b.x, b.y},
                             {b.x + b.w - 1, b.y},
                             {b.x, b.y + b.h - 1},
                             {b.x + b.w - 1, b.y + b.h - 1}}) {
    // Has to follow Outline, which paints the corners in the border colour.
    Fill(pixels, packing, {x, y, 1, 1}, kStrip);
  }
  // Takes the face chosen above as its background, so the label matches the look being painted.
  DrawText(pixels, packing, font, box.labelLeft, box.labelBaseline, box.label, kText, face);
}

void PaintBox(const CanvasPixels& pixels, const PixelPacking& packing, const assets::Font& font,
              const BoxLayout& box, ButtonLook look) {
  Fill(pixels, packing, {0, 0, pixels.width, pixels.height}, kBackground);
  DrawInfoIcon(pixels, packing, box.icon.x, box.icon.y, box.icon.w, kBackground);
  int baseline = box.firstBaseline;
  for (const std::string& line : box.lines) {
    DrawText(pixels, packing, font, box.textLeft, baseline, line, kText, kBackground);
    baseline += box.lineHeight;
  }
  // The strip reaches the bottom of a window made larger than the box.
  SDL_Rect strip = box.strip;
  // In a canvas 200 high, a strip laid out at 100 with height 50 grows to 100. In a smaller canvas
  // it keeps its size and Fill cuts it.
  strip.h = std::max(strip.h, pixels.height - strip.y);
  strip.w = std::max(strip.w, pixels.width);
  Fill(pixels, packing, strip, kStrip);
  Fill(pixels, packing, {strip.x, strip.y, strip.w, 1}, kStripLine);
  // Comes last, since filling the strip covers the button's place.
  PaintButton(pixels, packing, font, box, look);
}

}  // namespace huevane::platform::sdl

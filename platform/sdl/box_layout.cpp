/*
 * Works out the message box's geometry from the font's measures and the style constants.
 * MaxTextWidth turns a screen width into a limit for the text, LayOutBox wraps the lines to such a
 * limit and derives every size and position from the result, and PlaceFrame centres the window
 * together with its frame.
 */
#include "platform/sdl/box_layout.h"

#include <algorithm>

#include "platform/sdl/box_style.h"
#include "platform/sdl/box_text.h"

namespace huevane::platform::sdl {
namespace {

using namespace box_style;

// Room left for a window manager's frame beside the box.
constexpr int kFrameAllowance = 32;

// A size of 300 in a room of 800 that starts at 100 begins at 350.
int Centred(int start, int room, int size) {
  return size <= room ? start + (room - size) / 2 : start;
}

}  // namespace

int MaxTextWidth(int screenWidth) {
  // A 640-pixel screen leaves 640 - 32 - 32 - 32 - 14 = 530. The floor of 120 keeps the limit
  // positive on very narrow screens.
  return std::max(screenWidth - kFrameAllowance - 2 * kMargin - kIconSize - kIconGap,
                  kMinWidth / 2);
}

BoxLayout LayOutBox(const assets::Font& font, const std::vector<std::string>& lines,
                    int maxTextWidth) {
  BoxLayout box;
  box.lines = WrapLines(font, lines, maxTextWidth);
  box.lineHeight = font.lineHeight;
  int textWidth = 0;
  for (const std::string& line : box.lines) textWidth = std::max(textWidth, TextWidth(font, line));
  const int textHeight = static_cast<int>(box.lines.size()) * font.lineHeight;
  const int contentHeight = std::max(kIconSize, textHeight);

  box.label = "OK";
  const int labelWidth = TextWidth(font, box.label);
  const int buttonWidth = std::max(kButtonMinWidth, labelWidth + 2 * kButtonLabelPadding);
  const int stripHeight = kButtonHeight + 2 * kStripPadding;

  box.textLeft = kMargin + kIconSize + kIconGap;
  // The largest of three needs: icon and text, button with its gaps, and the minimum. A text 100
  // wide needs 62 + 100 + 16 = 178, so with a narrow button the box is 240 wide.
  box.width = std::max(
      {box.textLeft + textWidth + kMargin, buttonWidth + kButtonRight + kMargin, kMinWidth});
  box.height = kMargin + contentHeight + kMargin + stripHeight;
  // A short text sits level with the middle of the icon.
  box.icon = {kMargin, kMargin, kIconSize, kIconSize};
  box.firstBaseline = kMargin + (contentHeight - textHeight) / 2 + font.ascent;

  box.strip = {0, box.height - stripHeight, box.width, stripHeight};
  box.button = {box.width - kButtonRight - buttonWidth, box.strip.y + kStripPadding, buttonWidth,
                kButtonHeight};
  box.labelLeft = box.button.x + (buttonWidth - labelWidth) / 2;
  // Centres ascent plus descent in the button, then steps down to the baseline: 12 and 4 give (28
  // - 16) / 2 + 12 = 18 below its top.
  box.labelBaseline = box.button.y + (kButtonHeight - font.ascent - font.descent) / 2 + font.ascent;
  return box;
}

SDL_Point PlaceFrame(const SDL_Rect& area, int width, int height, const FrameExtents& frame) {
  const int outerWidth = frame.left + width + frame.right;
  const int outerHeight = frame.top + height + frame.bottom;
  return {Centred(area.x, area.w, outerWidth), Centred(area.y, area.h, outerHeight)};
}

}  // namespace huevane::platform::sdl

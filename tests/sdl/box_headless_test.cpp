// The message box without a window: its text, layout and placement, what
// its input does, and what it paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "assets/font.h"
#include "platform/sdl/box_input.h"
#include "platform/sdl/box_layout.h"
#include "platform/sdl/box_painter.h"
#include "platform/sdl/box_style.h"
#include "platform/sdl/box_text.h"
#include "platform/sdl/glyph_drawing.h"

namespace huevane::platform::sdl {
namespace {

using assets::kDialogFont;
using Lines = std::vector<std::string>;

// A break ends a line rather than separating two, so "a\rb\r" gives two lines and not a third,
// empty one. Text after the last break still makes a line, and empty text makes none.
TEST(SplitLines, CrLfAndCrLfEachEndOneLine) {
  struct Case {
    std::string_view text;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"a\rb\r", {"a", "b"}},  // the help text's form: CR after every line
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {" \r", {" "}},      // a line of one space stays a line
      {"\r\r", {"", ""}},  // empty lines between breaks survive
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two breaks, unlike CR LF
  };
  for (const auto& c : cases) {
    // PrintToString escapes the control characters, which would garble the message if printed raw.
    EXPECT_EQ(SplitLines(c.text), c.lines) << ::testing::PrintToString(c.text);
  }
}

// A width is the sum of the advances plus the kerning of each neighbouring pair.
TEST(BoxText, ProportionalWidthsWithKerning) {
  EXPECT_EQ(TextWidth(kDialogFont, ""), 0);
  EXPECT_GT(TextWidth(kDialogFont, "W"), TextWidth(kDialogFont, "i"));
  // Holds without a kerning term because this pair has none, as the last check confirms.
  EXPECT_EQ(TextWidth(kDialogFont, "ab"),
            GlyphOf(kDialogFont, 'a').advance + GlyphOf(kDialogFont, 'b').advance);
  // "AT" is kerned closer than its two advances.
  EXPECT_LT(Kerning(kDialogFont, 'A', 'T'), 0);
  EXPECT_EQ(TextWidth(kDialogFont, "AT"), GlyphOf(kDialogFont, 'A').advance +
                                              GlyphOf(kDialogFont, 'T').advance +
                                              Kerning(kDialogFont, 'A', 'T'));
  EXPECT_EQ(Kerning(kDialogFont, 'a', 'b'), 0);
}

TEST(BoxText, CharactersOutsidePrintableAsciiStillShow) {
  // UTF-8 "é" (two bytes) is one '?', a tab a space, a control byte '?'.
  EXPECT_EQ(TextWidth(kDialogFont, "caf\xC3\xA9"), TextWidth(kDialogFont, "caf?"));
  // The substitutes are compared by width, so measuring has to replace characters just as these
  // expectations do.
  EXPECT_EQ(TextWidth(kDialogFont, "a\tb"), TextWidth(kDialogFont, "a b"));
  EXPECT_EQ(TextWidth(kDialogFont, "a\x01"), TextWidth(kDialogFont, "a?"));
}

TEST(WrapLines, LongLinesBreakAtSpacesAndLongWordsBetweenCharacters) {
  // Exactly as wide as the first two words, so a line that fills the limit must still fit. The
  // space at the break belongs to neither line, and the empty line is kept.
  const int width = TextWidth(kDialogFont, "alpha beta");
  const Lines wrapped = WrapLines(kDialogFont, {"alpha beta gamma", "short", ""}, width);
  EXPECT_EQ(wrapped, (Lines{"alpha beta", "gamma", "short", ""}));

  const std::string word(40, 'm');
  // Room for ten of the forty letters, so the word breaks into 40 / 10 = 4 equal pieces.
  const Lines broken = WrapLines(kDialogFont, {word}, TextWidth(kDialogFont, "mmmmmmmmmm"));
  ASSERT_EQ(broken.size(), 4u);
  for (const auto& piece : broken) EXPECT_EQ(piece, std::string(10, 'm'));

  // No room even for one character: still one character a line, no loop.
  EXPECT_EQ(WrapLines(kDialogFont, {"ab"}, 1), (Lines{"a", "b"}));
}

Lines HelpLines() {
  Lines lines;
  for (int i = 1; i <= 18; ++i) {
    lines.push_back(i % 3 == 1 && i > 1 ? " "
                                        : "DOWN ARROW = Decrease all colours " + std::to_string(i));
  }
  return lines;
}

TEST(LayOutBox, TextBesideTheIconAndTheButtonInTheStripBelow) {
  // The limit of 2000 is wide enough that no line wraps, so 18 lines go in and 18 come out.
  const BoxLayout box = LayOutBox(kDialogFont, HelpLines(), 2000);
  ASSERT_EQ(box.lines.size(), 18u);
  const int textHeight = 18 * kDialogFont.lineHeight;
  // Every line's glyphs lie inside the box, above the strip.
  const int lastBaseline = box.firstBaseline + 17 * box.lineHeight;
  // Ascent above the first baseline is the top of the text; descent below the last one is its
  // bottom.
  EXPECT_GE(box.firstBaseline - kDialogFont.ascent, box_style::kMargin);
  EXPECT_LE(lastBaseline + kDialogFont.descent, box.strip.y);
  // Leaves a margin both above and below the text.
  EXPECT_GE(box.strip.y - box_style::kMargin, box_style::kMargin + textHeight);
  // Each line has to be tried, since the widest one sets the width.
  for (const auto& line : box.lines) {
    EXPECT_LE(box.textLeft + TextWidth(kDialogFont, line), box.width - box_style::kMargin);
  }
  // Text starts to the right of the icon and may not overlap it.
  EXPECT_GE(box.textLeft, box.icon.x + box.icon.w);
  // The button lies in the strip, which spans the box's bottom.
  const SDL_Rect b = box.button;
  // The strip must reach the bottom and both sides, or part of the box would belong to no area.
  EXPECT_EQ(box.strip.y + box.strip.h, box.height);
  EXPECT_EQ(box.strip.w, box.width);
  EXPECT_GT(b.y, box.strip.y);
  EXPECT_LT(b.y + b.h, box.height);
  EXPECT_LT(b.x + b.w, box.width);
  EXPECT_GE(b.x, 0);
  // Its label centred in it.
  const int labelWidth = TextWidth(kDialogFont, "OK");
  // Compares the gap left of the label with the gap right of it; an odd remainder cannot be
  // halved, so they may differ by one pixel.
  EXPECT_LE(std::abs((box.labelLeft - b.x) - (b.x + b.w - box.labelLeft - labelWidth)), 1);
}

// With one short line the icon is taller than the text, so the icon sets the height and the text
// is centred against it.
TEST(LayOutBox, ShortTextKeepsAMinimumSizeAndSitsLevelWithTheIcon) {
  const BoxLayout box = LayOutBox(kDialogFont, {"Hi"}, 2000);
  EXPECT_GE(box.width, box_style::kMinWidth);
  // Top of the line plus half its height; halving whole numbers twice explains the tolerance of
  // one pixel.
  const int textMiddle = box.firstBaseline - kDialogFont.ascent + kDialogFont.lineHeight / 2;
  EXPECT_LE(std::abs(textMiddle - (box.icon.y + box.icon.h / 2)), 1);
  // No text at all still makes a box with its button.
  const BoxLayout empty = LayOutBox(kDialogFont, {}, 2000);
  EXPECT_GT(empty.button.w, 0);
  // Without text, the icon and the strip still need their room.
  EXPECT_GE(empty.height, box_style::kIconSize + box.strip.h);
}

TEST(LayOutBox, WrapsToFitTheScreenItIsFor) {
  // Two long words with one space, so there is a natural place to break.
  const Lines longLine{std::string(60, 'x') + " " + std::string(60, 'y')};
  for (const int screen : {640, 800, 1920}) {
    // MaxTextWidth turns a screen's width into a limit for the text alone. The test holds the
    // whole box, with its icon and margins, to the screen.
    const BoxLayout box = LayOutBox(kDialogFont, longLine, MaxTextWidth(screen));
    EXPECT_LE(box.width, screen) << screen;
  }
  // A wide screen must leave the line whole: wrapping happens for lack of room, not at a fixed
  // length.
  EXPECT_EQ(LayOutBox(kDialogFont, longLine, MaxTextWidth(1920)).lines.size(), 1u);
}

// The corner is that of the outer frame, not of the box inside it. Each direction is decided
// separately.
TEST(PlaceFrame, CentredWhereItFitsAgainstTheTopLeftWhereNot) {
  struct Case {
    SDL_Rect area;
    int width, height;
    FrameExtents frame;
    SDL_Point corner;
  };
  // Plain centring gives (640 - 368) / 2 = 136 and (480 - 352) / 2 = 64. The frame adds 2 across
  // and 21 down, so the second case gives (640 - 370) / 2 = 135 and (480 - 373) / 2 = 53. An
  // area's own offset is added: 100 + (800 - 200) / 2 = 400. Where the size exceeds the area, the
  // difference would be negative, and the corner stays at the area's edge.
  const Case cases[] = {
      {{0, 0, 640, 480}, 368, 352, {}, {136, 64}},
      {{0, 0, 640, 480}, 368, 352, {1, 1, 20, 1}, {135, 53}},  // the frame centred too
      {{0, 0, 1920, 1080}, 368, 352, {}, {776, 364}},
      {{100, 30, 800, 570}, 200, 100, {}, {400, 265}},  // a work area beside a panel
      {{0, 0, 320, 240}, 368, 352, {1, 1, 20, 1}, {0, 0}},
      {{0, 0, 400, 240}, 368, 352, {}, {16, 0}},  // fits across, not down
  };
  for (const auto& c : cases) {
    const SDL_Point p = PlaceFrame(c.area, c.width, c.height, c.frame);
    EXPECT_EQ(p.x, c.corner.x) << c.area.w << "x" << c.area.h;
    EXPECT_EQ(p.y, c.corner.y) << c.area.w << "x" << c.area.h;
  }
}

// The helpers from here on build events by hand, so no window or SDL start-up is needed. Fields
// they do not set are zero.
SDL_Event Key(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event Button(bool down, int x, int y, std::uint8_t which = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Window(SDL_WindowEventID what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // SDL keeps the window event's kind in a single byte, hence the cast from the enum.
  e.window.event = static_cast<Uint8>(what);
  return e;
}

// Covers x 100 to 179 and y 50 to 69, as the right and bottom edges are exclusive: 99 is just
// beside it, 170, 65 still on it.
constexpr SDL_Rect kButton{100, 50, 80, 20};

// A click needs the left button both pressed and released on the button; the pointer may move in
// between. Keys act on the first press and not on repeats, so a Return still held from before the
// box opened does not close it at once.
TEST(BoxInput, WhatDismissesTheBox) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::optional<Dismissal> dismissal;
  };
  const Case cases[] = {
      {"Return", {Key(SDLK_RETURN)}, Dismissal::kReturn},
      {"keypad Enter", {Key(SDLK_KP_ENTER)}, Dismissal::kKeypadEnter},
      {"Space", {Key(SDLK_SPACE)}, Dismissal::kSpace},
      {"Escape", {Key(SDLK_ESCAPE)}, Dismissal::kEscape},
      {"close", {Window(SDL_WINDOWEVENT_CLOSE)}, Dismissal::kClose},
      {"click on the button", {Button(true, 110, 60), Button(false, 170, 65)}, Dismissal::kButton},
      {"other keys", {Key(SDLK_a), Key(SDLK_TAB), Key(SDLK_LEFT), Key(SDLK_F1)}, std::nullopt},
      {"a repeat of a held Return", {Key(SDLK_RETURN, true)}, std::nullopt},
      {"click beside the button", {Button(true, 99, 60), Button(false, 99, 60)}, std::nullopt},
      {"pressed on it, released off it",
       {Button(true, 110, 60), Button(false, 10, 10)},
       std::nullopt},
      {"pressed off it, released on it",
       {Button(true, 10, 10), Button(false, 110, 60)},
       std::nullopt},
      {"right click on it",
       {Button(true, 110, 60, SDL_BUTTON_RIGHT), Button(false, 110, 60, SDL_BUTTON_RIGHT)},
       std::nullopt},
      {"the first of two", {Key(SDLK_ESCAPE), Key(SDLK_RETURN)}, Dismissal::kEscape},
  };
  for (const auto& c : cases) {
    BoxInput input(kButton);
    // Events keep coming after a dismissal, and the first one has to stand: Escape followed by
    // Return reports Escape.
    for (const SDL_Event& e : c.events) input.Handle(e);
    EXPECT_EQ(input.dismissal(), c.dismissal) << c.name;
  }
}

// Handle returns what has to be painted again, and look gives the state to paint. The two fields
// of ButtonLook are hover and pressed, in that order.
TEST(BoxInput, TheButtonLightsUnderThePointerAndShowsWhenHeld) {
  BoxInput input(kButton);
  EXPECT_EQ(input.Handle(Motion(10, 10)), BoxInput::Effect::kNone);
  EXPECT_EQ(input.Handle(Motion(110, 60)), BoxInput::Effect::kRepaintButton);
  EXPECT_EQ(input.look(), (ButtonLook{true, false}));
  // Still on the button, so the look is the same as before.
  EXPECT_EQ(input.Handle(Motion(120, 60)), BoxInput::Effect::kNone);  // no change, no paint
  input.Handle(Button(true, 120, 60));
  EXPECT_EQ(input.look(), (ButtonLook{true, true}));
  // Dragged off while held: released look, and a release there does nothing.
  EXPECT_EQ(input.Handle(Motion(10, 10)), BoxInput::Effect::kRepaintButton);
  EXPECT_EQ(input.look(), (ButtonLook{false, false}));
  input.Handle(Motion(120, 60));
  // Coming back shows it pressed again without a new press: the hold is remembered while the
  // pointer is away.
  EXPECT_EQ(input.look(), (ButtonLook{true, true}));
  // No motion is reported once the pointer is outside the window, so leaving has to clear the
  // hover itself.
  EXPECT_EQ(input.Handle(Window(SDL_WINDOWEVENT_LEAVE)), BoxInput::Effect::kRepaintButton);
  // The window's contents may be lost, so repainting the button alone is not enough.
  EXPECT_EQ(input.Handle(Window(SDL_WINDOWEVENT_EXPOSED)), BoxInput::Effect::kRepaintAll);
}

// The box painted into memory, as 0xRRGGBB.
struct Painted {
  BoxLayout layout;
  std::vector<std::uint32_t> pixels;
  // Rows follow each other without padding, as Paint sets the canvas up; x and y must lie inside
  // the box.
  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * layout.width + x)];
  }
};

// Lays out and paints in one step. The same lines give the same layout whatever the look, so two
// results can be compared pixel by pixel.
Painted Paint(const Lines& lines, ButtonLook look = {}) {
  Painted out{LayOutBox(kDialogFont, lines, 2000), {}};
  // Starts out as 0, which Dark takes for text, so a spot in the text area that PaintBox left
  // unpainted would show up in the tests.
  out.pixels.assign(static_cast<std::size_t>(out.layout.width * out.layout.height), 0);
  // The pitch is in bytes, four to a pixel.
  const CanvasPixels canvas{out.pixels.data(), static_cast<std::size_t>(out.layout.width) * 4,
                            out.layout.width, out.layout.height, true};
  PaintBox(canvas, PixelPacking{}, kDialogFont, out.layout, look);
  return out;
}

// Each channel must be below half. The top byte is not masked off, so it has to be 0, as it is in
// 0xRRGGBB.
bool Dark(std::uint32_t c) {
  return (c >> 16) < 0x80 && ((c >> 8) & 0xFF) < 0x80 && (c & 0xFF) < 0x80;
}

// Rows of the text column holding dark (text) pixels, as bands.
std::vector<int> TextBandTops(const Painted& p) {
  // Gives the first row of each band. A row counts as text when one dark pixel is found in it, and
  // a row without any closes the band, so two lines stay apart only if a clear row lies between
  // them.
  std::vector<int> tops;
  bool inBand = false;
  // Stops at the strip, so the button's label is not taken for a line.
  for (int y = 0; y < p.layout.strip.y; ++y) {
    bool text = false;
    for (int x = p.layout.textLeft; x < p.layout.width && !text; ++x) text = Dark(p.at(x, y));
    if (text && !inBand) tops.push_back(y);
    inBand = text;
  }
  return tops;
}

// Finds the lines again from the painted pixels alone and compares them with the layout, so an
// error in either one shows.
TEST(PaintBox, EachLineIsDrawnAntiAliasedWhereItsLayoutSays) {
  const Painted p = Paint(HelpLines());
  const std::vector<int> tops = TextBandTops(p);
  // 18 lines, of which 5 are a single space.
  ASSERT_EQ(tops.size(), 13u);
  // Each where its line's baseline puts it, blank lines skipped.
  const int lineOf[] = {0, 1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17};
  // The size check above keeps the index within lineOf, which has 13 entries as well.
  for (std::size_t i = 0; i < tops.size(); ++i) {
    const int baseline = p.layout.firstBaseline + lineOf[i] * p.layout.lineHeight;
    // Glyphs differ in height, so the top is held to a range: no higher than the ascent and above
    // the baseline.
    EXPECT_GE(tops[i], baseline - kDialogFont.ascent) << "line " << lineOf[i];
    EXPECT_LT(tops[i], baseline) << "line " << lineOf[i];
  }
  // Anti-aliased: shades between text and background, not only the two.
  std::set<std::uint32_t> shades(p.pixels.begin(), p.pixels.end());
  // Flat colours for text, background, strip, icon and button would give only a handful of values;
  // blended edges give many.
  EXPECT_GT(shades.size(), 40u);
  // A line of text reaches neither the strip nor the icon's column.
  for (int y = 0; y < p.layout.height; ++y) {
    for (int x = 0; x < p.layout.textLeft; ++x) {
      // Leaves out the icon and the margin above and to the left of it, and looks at what is right
      // of or below the icon.
      if (x >= p.layout.icon.x + p.layout.icon.w || y >= p.layout.icon.y + p.layout.icon.h) {
        ASSERT_FALSE(Dark(p.at(x, y))) << x << "," << y;
      }
    }
  }
}

// Samples single points of the icon instead of comparing a whole picture, so small changes to its
// edges do not fail the test.
TEST(PaintBox, TheInformationIconIsABlueDiscWithAWhiteLetter) {
  const Painted p = Paint({"Hi"});
  const SDL_Rect icon = p.layout.icon;
  // The limit on red is what tells blue from white, whose blue channel is just as high.
  const auto blue = [](std::uint32_t c) { return (c & 0xFF) > 150 && ((c >> 16) & 0xFF) < 120; };
  // Corners are background, the rim blue, the letter's stem white.
  EXPECT_EQ(p.at(icon.x, icon.y), box_style::kBackground);
  EXPECT_TRUE(blue(p.at(icon.x + 4, icon.y + icon.h / 2)));
  EXPECT_TRUE(blue(p.at(icon.x + icon.w / 2, icon.y + 3)));
  // Heights are given in 32nds of the icon and multiplied before dividing, so they follow its
  // size: 32 rows give row 19, 64 rows give row 38.
  EXPECT_EQ(p.at(icon.x + icon.w / 2, icon.y + icon.h * 19 / 32), 0xFFFFFFu);
  EXPECT_EQ(p.at(icon.x + icon.w / 2, icon.y + icon.h * 8 / 32), 0xFFFFFFu);  // the dot
  EXPECT_TRUE(blue(p.at(icon.x + icon.w / 2, icon.y + icon.h * 11 / 32)));    // below the dot
}

// Each state is painted afresh from the same text, so only the look can cause a difference.
TEST(PaintBox, TheButtonShowsItsState) {
  const Painted normal = Paint({"Hi"});
  const Painted hover = Paint({"Hi"}, {true, false});
  const Painted pressed = Paint({"Hi"}, {true, true});
  const SDL_Rect b = normal.layout.button;
  // Three pixels in from the corner is past the border, which the check of the top edge finds on
  // the button's first row.
  const int x = b.x + 3, y = b.y + 3;  // the face, clear of the label
  EXPECT_EQ(normal.at(x, y), box_style::kButtonFace);
  EXPECT_EQ(hover.at(x, y), box_style::kButtonHoverFace);
  EXPECT_EQ(pressed.at(x, y), box_style::kButtonPressedFace);
  EXPECT_EQ(normal.at(b.x + b.w / 2, b.y), box_style::kButtonBorder);
  // Only the button differs.
  for (int py = 0; py < normal.layout.height; ++py) {
    for (int px = 0; px < normal.layout.width; ++px) {
      const SDL_Point point{px, py};
      // The border belongs to the rectangle, so it may change with the state; everything outside
      // must not.
      if (SDL_PointInRect(&point, &b) == SDL_FALSE) {
        ASSERT_EQ(normal.at(px, py), pressed.at(px, py));
      }
    }
  }
  // The label's fully covered pixels are text.
  bool label = false;
  for (int py = b.y; py < b.y + b.h; ++py) {
    // Edge pixels are blends, so an exact match with the text colour needs a spot that a glyph
    // covers fully.
    for (int px = b.x; px < b.x + b.w; ++px) label |= normal.at(px, py) == box_style::kText;
  }
  EXPECT_TRUE(label);
}

// Coverage runs from 0, which gives the first colour, to 255, which gives the second.
TEST(Mix, CoverageBlendsEachChannelRounded) {
  EXPECT_EQ(Mix(0xFFFFFF, 0x000000, 0), 0xFFFFFFu);
  EXPECT_EQ(Mix(0xFFFFFF, 0x000000, 255), 0x000000u);
  // Channel by channel: 255 * 128 / 255 = 128 or 0x80, 128 * 128 / 255 = 64.3 or 0x40, and 64 *
  // 128 / 255 = 32.1 or 0x20.
  EXPECT_EQ(Mix(0x000000, 0xFF8040, 128), 0x804020u);
  // Mixing a colour with itself must return it unchanged; rounding the two shares separately could
  // shift a channel by one.
  EXPECT_EQ(Mix(0x102030, 0x102030, 77), 0x102030u);
}

}  // namespace
}  // namespace huevane::platform::sdl

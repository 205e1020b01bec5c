// The message box's text as lines of glyphs of the dialog font: where lines
// break, how wide a line is, and how long lines wrap.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assets/font.h"

namespace huevane::platform::sdl {

// The lines of text: CR, LF and CRLF each end one. A break at the very end
// starts no further line ("a\r" is one line, "a\r\r" two).
std::vector<std::string> SplitLines(std::string_view text);

// The glyph a character is drawn with: printable ASCII as itself, a tab as a
// space, the first byte of any other character (UTF-8 included) as '?', the
// rest of its bytes as nothing (0).
char GlyphFor(std::string_view text, std::size_t at);

// The line's width in pixels: advances and kerning.
int TextWidth(const assets::Font& font, std::string_view line);

// Lines no wider than maxWidth where they can be: broken at spaces, and a
// word that is wider by itself broken between characters.
std::vector<std::string> WrapLines(const assets::Font& font, const std::vector<std::string>& lines,
                                   int maxWidth);

// The glyph of a printable character (kFirstGlyph to kLastGlyph).
const assets::Glyph& GlyphOf(const assets::Font& font, char c);
// The pen adjustment between two printable characters.
int Kerning(const assets::Font& font, char left, char right);

}  // namespace huevane::platform::sdl

/*
 * Breaks the message into lines and measures them in the dialog font. SplitLines follows the
 * breaks in the text itself, and WrapLines then cuts the lines that are too wide, judging each
 * piece by TextWidth. Measuring goes through GlyphFor, which maps every byte to a drawable
 * character or to nothing, so text outside ASCII has a width too.
 */
#include "platform/sdl/box_text.h"

#include <algorithm>

namespace huevane::platform::sdl {
namespace {

// UTF-8 continuation bytes have the top bits 10: 0xA9 masks to 0x80, while the lead byte 0xC3
// masks to 0xC0.
bool Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Appends characters of word to line while they fit, and returns how many did
// (at least one, so that every line makes progress).
std::size_t FitCharacters(const assets::Font& font, std::string_view word, int room) {
  // Counted in bytes, but end is pushed past continuation bytes before each test, so a cut does
  // not fall inside a UTF-8 character.
  std::size_t taken = 0;
  std::size_t end = 1;
  while (end <= word.size()) {
    while (end < word.size() && Continuation(word[end])) ++end;
    if (taken > 0 && TextWidth(font, word.substr(0, end)) > room) break;
    taken = end;
    ++end;
  }
  return taken;
}

void WrapLine(const assets::Font& font, std::string_view line, int maxWidth,
              std::vector<std::string>& out) {
  const std::size_t before = out.size();
  std::string current;
  std::size_t at = 0;
  while (at < line.size()) {
    // The next word and the spaces before it.
    std::size_t wordStart = at;
    while (wordStart < line.size() && line[wordStart] == ' ') ++wordStart;
    std::size_t wordEnd = wordStart;
    while (wordEnd < line.size() && line[wordEnd] != ' ') ++wordEnd;
    // With room for five equal characters, "aa bb cc" grows to "aa" and then "aa bb"; the whole is
    // too wide, so "aa bb" goes out and "cc" starts the next line.
    const std::string candidate = current + std::string(line.substr(at, wordEnd - at));
    // Equal bounds mean that only spaces are left: they stay on the line even past the limit.
    if (TextWidth(font, candidate) <= maxWidth || wordStart == wordEnd) {
      current = candidate;
      at = wordEnd;
      continue;
    }
    if (!current.empty()) {  // the word goes on the next line, without its spaces
      out.push_back(current);
      current.clear();
      at = wordStart;
      continue;
    }
    // A word wider than a line by itself.
    std::string_view word = line.substr(wordStart, wordEnd - wordStart);
    // Leading spaces before a word that does not fit along with them also end up here: they are
    // dropped, and the word goes out whole if it fits alone.
    const std::size_t fits = FitCharacters(font, word, maxWidth);
    out.emplace_back(word.substr(0, fits));
    // The loop takes up the rest of the word, which may share its line with the words after it.
    at = wordStart + fits;
  }
  if (!current.empty() || out.size() == before) out.push_back(current);
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  bool open = false;  // characters since the last break
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      current.push_back(c);
      open = true;
      continue;
    }
    // Skips the LF of a CRLF, which would otherwise add an empty line: "a\r\nb" gives "a" and "b".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(current);
    current.clear();
    open = false;
  }
  if (open) lines.push_back(current);
  return lines;
}

char GlyphFor(std::string_view text, std::size_t at) {
  const char c = text[at];
  if (c >= assets::kFirstGlyph && c <= assets::kLastGlyph) return c;
  if (c == '\t') return ' ';
  if (Continuation(c)) return 0;
  return '?';
}

const assets::Glyph& GlyphOf(const assets::Font& font, char c) {
  // The index is unchecked: a 0 from GlyphFor must be skipped first, as TextWidth does.
  return font.glyphs[static_cast<std::size_t>(c - assets::kFirstGlyph)];
}

int Kerning(const assets::Font& font, char left, char right) {
  // The binary search needs the table sorted by left character, then by right. It stops at the
  // first pair not below the wanted one, which may be another pair or the end, hence the test
  // afterwards; an unlisted pair adjusts by 0.
  const auto pair =
      std::lower_bound(font.kerning.begin(), font.kerning.end(), std::pair{left, right},
                       [](const assets::KerningPair& k, const std::pair<char, char>& p) {
                         return k.left != p.first ? k.left < p.first : k.right < p.second;
                       });
  return pair != font.kerning.end() && pair->left == left && pair->right == right ? pair->adjust
                                                                                  : 0;
}

int TextWidth(const assets::Font& font, std::string_view line) {
  int width = 0;
  char previous = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = GlyphFor(line, i);
    // Bytes without a glyph leave previous alone, so kerning joins the characters on either side.
    if (c == 0) continue;
    if (previous != 0) width += Kerning(font, previous, c);
    width += GlyphOf(font, c).advance;
    previous = c;
  }
  return width;
}

std::vector<std::string> WrapLines(const assets::Font& font, const std::vector<std::string>& lines,
                                   int maxWidth) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (TextWidth(font, line) <= maxWidth) {
      out.push_back(line);
    } else {
      WrapLine(font, line, maxWidth, out);
    }
  }
  return out;
}

}  // namespace huevane::platform::sdl

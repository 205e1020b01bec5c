/*
 * Finds the image rows that hold text and turns their spacing into line numbers. TextBands lists
 * the bands from top to bottom, the order LineNumbers needs for its gaps to be positive.
 */
#include "tests/e2e/text_bands.h"

#include <algorithm>
#include <climits>

namespace huevane::e2e {

std::vector<TextBand> TextBands(const xtest::Image& image, std::uint32_t textColour) {
  std::vector<TextBand> bands;
  bool inBand = false;
  for (int y = 0; y < image.height; ++y) {
    bool text = false;
    for (int x = 0; x < image.width && !text; ++x) text = image.at(x, y) == textColour;
    if (text && !inBand) bands.push_back({y, y + 1});
    if (text) bands.back().bottom = y + 1;
    inBand = text;
  }
  return bands;
}

std::vector<int> LineNumbers(const std::vector<TextBand>& bands) {
  if (bands.empty()) return {};
  int pitch = INT_MAX;
  for (std::size_t i = 1; i < bands.size(); ++i) {
    pitch = std::min(pitch, bands[i].top - bands[i - 1].top);
  }
  std::vector<int> lines{1};
  // Step by step, so that a pixel's difference in the glyphs' tops never adds up.
  for (std::size_t i = 1; i < bands.size(); ++i) {
    const int gap = bands[i].top - bands[i - 1].top;
    // Rounds gap / pitch to the nearest whole number: with a pitch of 16, a gap of 33 gives (66 +
    // 16) / 32 = 2.
    lines.push_back(lines.back() + (2 * gap + pitch) / (2 * pitch));
  }
  return lines;
}

}  // namespace huevane::e2e

// The help box's lines, read from what it shows.
#pragma once

#include <vector>

#include "tests/support/x_client.h"

namespace huevane::e2e {

// A run of image rows that hold text, [top, bottom).
struct TextBand {
  int top = 0;
  int bottom = 0;
};

// Bands of rows holding pixels of the text colour, top to bottom.
std::vector<TextBand> TextBands(const xtest::Image& image, std::uint32_t textColour);

// The line number (1 for the first band) of each band, from the spacing of
// their tops: consecutive lines are one pitch apart, and a blank line leaves a
// gap of two. The pitch is the smallest distance between two tops.
std::vector<int> LineNumbers(const std::vector<TextBand>& bands);

}  // namespace huevane::e2e

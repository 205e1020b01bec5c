// The help box as a user meets it: find it, read its lines, press Enter.
#pragma once

#include <chrono>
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

struct HelpBoxSeen {
  bool appeared = false;
  // Whether the program's own window was on screen while the box was.
  bool programWindowWithBox = false;
  xtest::Image box;  // what the box showed once drawn
  bool dismissed = false;
  int presses = 0;  // of Enter, until the box went
};

// Waits for the box titled "Info", reads it once drawn, then points at it and
// presses Enter until it goes. A box that will not go is closed, so that the
// program is never left waiting.
HelpBoxSeen DismissHelpBox(xtest::XClient& x, std::chrono::milliseconds timeout);

}  // namespace huevane::e2e

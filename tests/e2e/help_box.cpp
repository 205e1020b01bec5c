#include "tests/e2e/help_box.h"

#include <algorithm>
#include <climits>

#include "tests/support/poll.h"

namespace huevane::e2e {

using namespace std::chrono_literals;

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
    lines.push_back(lines.back() + (2 * gap + pitch) / (2 * pitch));
  }
  return lines;
}

HelpBoxSeen DismissHelpBox(xtest::XClient& x, std::chrono::milliseconds timeout) {
  HelpBoxSeen seen;
  const auto box = x.WaitForWindow("Info", timeout);
  if (!box) return seen;
  seen.appeared = true;
  seen.programWindowWithBox = !x.FindWindows("Huevane").empty();
  // Drawn once two looks in a row agree and show something besides the
  // background.
  xtest::WaitUntil(
      [&] {
        xtest::Image now;
        try {
          now = x.CaptureWindow(*box);
        } catch (const std::exception&) {
          return false;
        }
        const bool settled = now == seen.box && !now.pixels.empty() &&
                             std::any_of(now.pixels.begin(), now.pixels.end(),
                                         [&](std::uint32_t p) { return p != now.pixels.front(); });
        seen.box = std::move(now);
        return settled;
      },
      3000ms, 30ms);
  // A press can come before the box reads its keys; a user would press again.
  while (!seen.dismissed && seen.presses < 10) {
    if (const auto g = x.GeometryOf(*box)) x.MovePointer(g->x + g->width / 2, g->y + g->height / 2);
    // As a window manager gives it on a click: without one, the focus may
    // have gone nowhere when an earlier program's window closed.
    x.Focus(*box);
    x.Sync();
    x.PressKey("Return");
    ++seen.presses;
    seen.dismissed = x.WaitUntilGone("Info", 1000ms);
  }
  if (!seen.dismissed) x.Close(*box);
  return seen;
}

}  // namespace huevane::e2e

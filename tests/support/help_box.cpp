#include "tests/support/help_box.h"

#include <algorithm>
#include <exception>

#include "tests/support/poll.h"

namespace huevane::xtest {
namespace {

using namespace std::chrono_literals;

constexpr int kMostPresses = 10;

// Where a user would point: the box's middle, or the middle of what of it
// is on the screen (at 640x480 SDL's box is taller than the screen).
void PointAt(XClient& x, XWindow box) {
  const auto g = x.GeometryOf(box);
  if (!g) return;
  const Geometry screen = x.ScreenSize();
  const int top = std::max(g->y, 0);
  const int bottom = std::min(g->y + g->height, screen.height);
  x.MovePointer(g->x + g->width / 2, (top + bottom) / 2);
}

}  // namespace

HelpBoxSeen DismissHelpBox(XClient& x, const HelpBoxWait& wait) {
  HelpBoxSeen seen;
  std::optional<XWindow> box;
  WaitUntil(
      [&] {
        const auto found = x.FindWindows("Info");
        if (!found.empty()) box = found.front();
        return box.has_value() || (wait.program != nullptr && !wait.program->Running());
      },
      wait.appear);
  if (!box) return seen;
  seen.appeared = true;
  seen.programWindowWithBox = !x.FindWindows("Huevane").empty();
  WaitUntil(
      [&] {
        Image now;
        try {
          now = x.CaptureWindow(*box);
        } catch (const std::exception&) {
          return false;
        }
        const bool settled = now == seen.box && now.SeveralColours();
        seen.box = std::move(now);
        return settled;
      },
      3000ms, 30ms);
  // A window manager gives the focus on a click; without one it may have
  // gone nowhere when an earlier program's window closed.
  const bool managed = x.WindowManagerRunning();
  while (!seen.dismissed && seen.presses < kMostPresses) {
    PointAt(x, *box);
    if (managed) {
      x.Activate(*box);
    } else {
      x.Focus(*box);
    }
    WaitUntil([&] { return x.HasFocus(*box); }, std::min(wait.press, 1000ms));
    x.Sync();
    x.PressKey("Return");
    ++seen.presses;
    seen.dismissed = x.WaitUntilGone("Info", wait.press);
  }
  if (!seen.dismissed) x.Close(*box);
  return seen;
}

}  // namespace huevane::xtest

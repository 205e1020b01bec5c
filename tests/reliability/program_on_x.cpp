#include "tests/reliability/program_on_x.h"

#include <algorithm>
#include <utility>

#include "tests/support/poll.h"

namespace huevane::reliability {
namespace {

using namespace std::chrono_literals;

ProgramOptions OnDisplay(ProgramOptions options, const std::string& display) {
  options.set.push_back("DISPLAY=" + display);
  options.unset.push_back("WAYLAND_DISPLAY");
  options.unset.push_back("SDL_VIDEODRIVER");
  return options;
}

bool SeveralColours(const xtest::Image& image) {
  return std::any_of(image.pixels.begin(), image.pixels.end(),
                     [&](std::uint32_t p) { return p != image.pixels.front(); });
}

}  // namespace

ProgramOnX::ProgramOnX(const xtest::XServer& server, ProgramOptions options)
    : program_(OnDisplay(std::move(options), server.display())), x_(server.display()) {}

bool ProgramOnX::DismissHelp(std::chrono::milliseconds timeout) {
  std::optional<xtest::XWindow> box;
  xtest::WaitUntil(
      [&] {
        const auto found = x_.FindWindows("Info");
        if (!found.empty()) box = found.front();
        return box.has_value() || program_.Ended();
      },
      timeout);
  if (!box) return false;
  // Drawn once two looks in a row agree and show text.
  xtest::Image last;
  xtest::WaitUntil(
      [&] {
        const xtest::Image now = x_.CaptureWindow(*box);
        const bool settled = now == last && SeveralColours(now);
        last = now;
        return settled;
      },
      3000ms, 30ms);
  if (const auto g = x_.GeometryOf(*box)) {
    x_.MovePointer(g->x + g->width / 2, std::max(0, g->y) + g->height / 4);
  }
  // Without a window manager the focus may still lie where a window of the
  // last run left it: nowhere.
  x_.Focus(*box);
  x_.PressKey("Return");
  return x_.WaitUntilGone("Info", timeout);
}

bool ProgramOnX::WaitForWindow(std::chrono::milliseconds timeout) {
  xtest::WaitUntil(
      [&] {
        const auto found = x_.FindWindows("Huevane");
        if (!found.empty() && x_.FocusedWindow() == found.front()) window_ = found.front();
        return window_.has_value() || program_.Ended();
      },
      timeout);
  return window_.has_value() && !program_.Ended();
}

bool ProgramOnX::WaitForFrame(std::chrono::milliseconds timeout) {
  if (!window_) return false;
  return xtest::WaitUntil([&] { return SeveralColours(x_.CaptureWindow(*window_)); }, timeout,
                          20ms);
}

}  // namespace huevane::reliability

/*
 * Runs a program on an X server and works its windows through a separate client connection. The
 * help box is dismissed first, then WaitForWindow stores the focused window, which WaitForFrame
 * needs: without it that returns false at once. Both output streams are captured, whatever the
 * caller's options say.
 */
#include "tests/reliability/program_on_x.h"

#include <utility>

#include "tests/support/help_box.h"
#include "tests/support/poll.h"

namespace huevane::reliability {
namespace {

using namespace std::chrono_literals;

xtest::ChildOptions AsAUser(const xtest::XServer& server, xtest::ChildOptions options) {
  options.unset.push_back("SDL_VIDEODRIVER");
  options.out = xtest::Sink::kCapture;
  options.err = xtest::Sink::kCapture;
  return server.ClientOptions(std::move(options));
}

}  // namespace

ProgramOnX::ProgramOnX(const xtest::XServer& server, const std::vector<std::string>& argv,
                       xtest::ChildOptions options)
    : program_(argv, AsAUser(server, std::move(options))), x_(server.display()) {}

bool ProgramOnX::DismissHelp(std::chrono::milliseconds timeout) {
  return xtest::DismissHelpBox(x_, {.appear = timeout, .program = &program_}).dismissed;
}

bool ProgramOnX::WaitForWindow(std::chrono::milliseconds timeout) {
  xtest::WaitUntil(
      [&] {
        const auto found = x_.FindWindows("Huevane");
        if (!found.empty() && x_.FocusedWindow() == found.front()) window_ = found.front();
        // An ended program stops the wait too, so a crash does not cost the whole timeout; the
        // return below then tells the two cases apart.
        return window_.has_value() || !program_.Running();
      },
      timeout);
  return window_.has_value() && program_.Running();
}

bool ProgramOnX::WaitForFrame(std::chrono::milliseconds timeout) {
  if (!window_) return false;
  return xtest::WaitUntil([&] { return x_.CaptureWindow(*window_).SeveralColours(); }, timeout,
                          20ms);
}

}  // namespace huevane::reliability

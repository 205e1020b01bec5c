// A private Wayland compositor for one test: weston on its X11 backend, as a
// window on an X server of the test's own (weston's headless backend has no
// seat, and SDL cannot start on it). Clients see only the Wayland socket;
// the test reads the screen and sends input through the X server.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/x_server.h"

namespace huevane::xtest {

class Weston {
 public:
  // Whether weston can be run at all; tests skip without it.
  static bool Installed();

  // Starts weston with an output of width x height at the top-left of the
  // server's screen and waits until clients can connect. Its output window
  // holds the X keyboard focus from then on, so keys sent through the X
  // server reach weston's focused client. Throws
  // std::runtime_error.
  Weston(const XServer& server, int width, int height);
  ~Weston();
  Weston(const Weston&) = delete;
  Weston& operator=(const Weston&) = delete;

  // The options that make a child process a client of this compositor only:
  // WAYLAND_DISPLAY and XDG_RUNTIME_DIR set, DISPLAY unset.
  ChildOptions ClientOptions(ChildOptions options = {}) const;

 private:
  std::filesystem::path runtimeDir_;
  std::string socket_;
  std::optional<ChildProcess> weston_;
};

}  // namespace huevane::xtest

// The real program on a private X server, used the way a user would: the
// help box answered with Enter, keys pressed on the program's window.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/x_client.h"
#include "tests/support/x_server.h"

namespace huevane::reliability {

class ProgramOnX {
 public:
  // Starts the program with DISPLAY naming the server and SDL left to
  // choose its driver, as a user's session does; what it writes is kept.
  ProgramOnX(const xtest::XServer& server, const std::vector<std::string>& argv,
             xtest::ChildOptions options = {});

  xtest::ChildProcess& program() { return program_; }
  xtest::XClient& x() { return x_; }

  // Dismisses the help box with Enter. False if it never came (the program
  // may have ended) or stayed.
  bool DismissHelp(std::chrono::milliseconds timeout);
  // Waits until the program's window is shown with the input focus; false
  // if the program ended first or the deadline passed.
  bool WaitForWindow(std::chrono::milliseconds timeout);
  // Waits until the window shows more than one colour: a frame is on screen.
  bool WaitForFrame(std::chrono::milliseconds timeout);
  void Press(std::string_view keysymName) { x_.PressKey(keysymName); }

 private:
  xtest::ChildProcess program_;
  xtest::XClient x_;
  std::optional<xtest::XWindow> window_;
};

}  // namespace huevane::reliability

// The message box as a user meets it on a private X server: the probe shows
// it, the test finds it, reads it and acts on it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/box_layout.h"
#include "tests/sdl/probe_run.h"
#include "tests/support/x_client.h"
#include "tests/support/x_server.h"

namespace huevane::platform::sdl::testing {

using namespace std::chrono_literals;

// The box for the program's help text on a screen that wide.
BoxLayout HelpBoxLayout(int screenWidth);
// What that box paints, 0xRRGGBB, layout.width x layout.height.
xtest::Image PaintedHelpBox(const BoxLayout& layout);

class BoxOnX : public ::testing::Test {
 public:
  // Clicks at (x, y) within window's client area.
  void ClickIn(xtest::XWindow window, int x, int y, unsigned button = 1);

 protected:
  void Start(int width, int height, bool windowManager);
  xtest::XClient& x() { return *client_; }
  const xtest::XServer& server() const { return *server_; }
  // Ends the X server under whatever is connected to it.
  void KillServer();

  std::unique_ptr<ProbeRun> ShowBox();
  // Waits until the box is on screen, drawn and has the input focus; its
  // client window.
  std::optional<xtest::XWindow> WaitForBox(ProbeRun& probe);
  // Asks the window manager to close window (_NET_CLOSE_WINDOW), as its
  // close button does.
  void AskWindowManagerToClose(xtest::XWindow window);
  // The window manager's frame around window, or window itself without one.
  xtest::Geometry Outer(xtest::XWindow window);

  void TearDown() override {
    client_.reset();
    server_.reset();
  }

 private:
  std::optional<xtest::XServer> server_;
  std::optional<xtest::XClient> client_;
};

}  // namespace huevane::platform::sdl::testing

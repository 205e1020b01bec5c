// A private X server for one test: Xvfb on a free display, optionally with a
// window manager, ended with the object. Started with the same flags as
// tests/support/xvfb.sh, the scripts' way to the same server.
#pragma once

#include <optional>
#include <string>

#include "tests/support/child_process.h"

namespace huevane::xtest {

struct XServerOptions {
  int width = 640;
  int height = 480;
  // Runs openbox on the server, so windows are framed, focused and can be
  // minimised the way a desktop does it.
  bool windowManager = false;
  // Bits per pixel of the screen.
  int depth = 24;
};

class XServer {
 public:
  // Starts the server and waits until it accepts clients (and the window
  // manager has taken over, when asked for). Throws std::runtime_error.
  explicit XServer(const XServerOptions& options);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // The display name, e.g. ":3".
  const std::string& display() const { return display_; }
  // Sets DISPLAY for this process, for libraries that read it (SDL).
  void Export() const;
  const XServerOptions& options() const { return options_; }

  // Options for a program that is to show itself on this server: DISPLAY
  // names it, and no Wayland server is there to be chosen instead.
  ChildOptions ClientOptions(ChildOptions options = {}) const;

  pid_t serverPid() const { return xvfb_->pid(); }
  // -1 without a window manager.
  pid_t windowManagerPid() const { return windowManager_ ? windowManager_->pid() : -1; }

 private:
  XServerOptions options_;
  std::string display_;
  std::optional<ChildProcess> xvfb_;
  std::optional<ChildProcess> windowManager_;
};

}  // namespace huevane::xtest

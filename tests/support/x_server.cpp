#include "tests/support/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "tests/support/poll.h"
#include "tests/support/temp_folder.h"

namespace huevane::xtest {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(15);

// Reads the display number that Xvfb writes once it takes clients.
std::string ReadDisplayNumber(int fd) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (text.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) throw std::runtime_error("Xvfb did not report a display in time");
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready <= 0) continue;
    char buffer[32];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // Every writer gone: the server ended without a word.
    if (n <= 0) throw std::runtime_error("Xvfb ended before reporting a display");
    text.append(buffer, static_cast<std::size_t>(n));
  }
  std::string display = ":";
  display.append(text, 0, text.find('\n'));
  return display;
}

}  // namespace

XServer::XServer(const XServerOptions& options) : options_(options) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) +
                             "x" + std::to_string(options.depth);
  try {
    // The flags of tests/support/xvfb.sh, which the support tests compare.
    xvfb_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen",
                                           "0", screen, "-nolisten", "tcp", "-noreset"},
                  ChildOptions{.keepFd = fds[1]});
    close(fds[1]);
    fds[1] = -1;
    display_ = ReadDisplayNumber(fds[0]);
  } catch (...) {
    if (fds[1] >= 0) close(fds[1]);
    close(fds[0]);
    throw;
  }
  close(fds[0]);

  if (options.windowManager) {
    // Openbox runs its start-up command once it manages windows, right
    // before it waits for events; its name on the root comes much earlier.
    const TempFolder folder("huevane-openbox");
    const std::filesystem::path ready = folder.path() / "ready";
    windowManager_.emplace(std::vector<std::string>{"openbox", "--sm-disable", "--startup",
                                                    "touch '" + ready.string() + "'"},
                           ChildOptions{.env = {"DISPLAY=" + display_}});
    if (!WaitUntil([&] { return std::filesystem::exists(ready) || !windowManager_->Running(); },
                   kStartTimeout) ||
        !windowManager_->Running()) {
      throw std::runtime_error("openbox did not take over " + display_);
    }
  }
}

XServer::~XServer() {
  // The window manager first: it is a client of the server.
  windowManager_.reset();
  xvfb_.reset();
}

void XServer::Export() const {
  setenv("DISPLAY", display_.c_str(), 1);
}

ChildOptions XServer::ClientOptions(ChildOptions options) const {
  options.env.push_back("DISPLAY=" + display_);
  options.unset.push_back("WAYLAND_DISPLAY");
  return options;
}

}  // namespace huevane::xtest

#include "tests/support/x_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "tests/support/poll.h"

namespace huevane::xtest {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(15);

// Reads the display number that Xvfb writes once it is ready.
std::string ReadDisplayNumber(int fd, ChildProcess& server) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (text.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) throw std::runtime_error("Xvfb did not report a display in time");
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    char buffer[32];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      if (!server.Running()) throw std::runtime_error("Xvfb ended before reporting a display");
      continue;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  std::string display = ":";
  display.append(text, 0, text.find('\n'));
  return display;
}

bool HasRootProperty(Display* d, const char* name) {
  const Atom atom = XInternAtom(d, name, True);
  if (atom == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(d, DefaultRootWindow(d), atom, 0, 1, False, AnyPropertyType,
                                        &type, &format, &count, &after, &data) == Success &&
                     type != None;
  if (data != nullptr) XFree(data);
  return found;
}

bool Manages(Display* d, Window w) {
  const Atom list = XInternAtom(d, "_NET_CLIENT_LIST", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(d, DefaultRootWindow(d), list, 0, 1024, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr) {
    const auto* windows = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) found |= windows[i] == w;
  }
  if (data != nullptr) XFree(data);
  return found;
}

// Openbox names itself early in its start-up, before it handles clients: it
// is ready once it has taken charge of a window of ours.
bool WindowManagerReady(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (d == nullptr) return false;
  bool ready = false;
  if (HasRootProperty(d, "_NET_SUPPORTING_WM_CHECK")) {
    const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XMapWindow(d, probe);
    XSync(d, False);
    ready = WaitUntil([&] { return Manages(d, probe); }, std::chrono::seconds(2));
    XDestroyWindow(d, probe);
    XSync(d, False);
  }
  XCloseDisplay(d);
  return ready;
}

}  // namespace

XServer::XServer(const XServerOptions& options) : options_(options) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) +
                             "x" + std::to_string(options.depth);
  try {
    xvfb_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen",
                                           "0", screen, "-nolisten", "tcp", "-noreset"},
                  std::vector<std::string>{}, fds[1]);
    close(fds[1]);
    fds[1] = -1;
    display_ = ReadDisplayNumber(fds[0], *xvfb_);
  } catch (...) {
    if (fds[1] >= 0) close(fds[1]);
    close(fds[0]);
    throw;
  }
  close(fds[0]);

  if (options.windowManager) {
    windowManager_.emplace(std::vector<std::string>{"openbox", "--sm-disable"},
                           std::vector<std::string>{"DISPLAY=" + display_});
    if (!WaitUntil([this] { return WindowManagerReady(display_); }, kStartTimeout)) {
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

}  // namespace huevane::xtest

/*
 * Starts an Xvfb screen with openbox on it and drives it through one Xlib connection: finding
 * windows, reading pixels and icons, faking keys and clicks, asking about focus. The constructor
 * depends on its order: Xvfb reports its display number through a pipe, the connection opens on
 * that name, and openbox must announce itself before the object is ready. Input calls flush their
 * events but do not wait for a program to react.
 */
#include "x_display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace huevane::wine_test {
namespace {

using namespace std::chrono_literals;

// Reads the display number Xvfb writes once it accepts connections.
std::string ReadDisplayNumber(int fd) {
  // Holds the number and its newline, read one byte at a time: 9, 9, newline returns 99. If 16
  // bytes bring no newline, or the pipe ends first, the loop falls through to the throw.
  char digits[16];
  std::size_t length = 0;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline && length < sizeof digits) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) continue;
    if (read(fd, &digits[length], 1) <= 0) break;
    if (digits[length] == '\n') return std::string(digits, length);
    ++length;
  }
  throw std::runtime_error("Xvfb did not report its display");
}

bool HasWindowManager(Display* connection) {
  const Atom check = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const int result = XGetWindowProperty(connection, DefaultRootWindow(connection), check, 0, 1,
                                        False, XA_WINDOW, &type, &format, &count, &after, &data);
  if (data != nullptr) XFree(data);
  return result == Success && count == 1;
}

}  // namespace

XDisplay::XDisplay(int width, int height, const std::string& log) : width_(width), height_(height) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  // Only the read end closes on exec: Xvfb must inherit the write end, whose number it gets as
  // -displayfd.
  fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
  const std::string geometry = std::to_string(width) + "x" + std::to_string(height) + "x24";
  server_ = std::make_unique<Child>(
      std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                               geometry, "-nolisten", "tcp", "-noreset"},
      Environment{}, log);
  // If this process kept its write end open, the death of Xvfb would not show as the end of the
  // pipe, and the read would wait out its 20 s.
  close(pipeFds[1]);
  try {
    // Not ":" + number: GCC 12 warns falsely (-Wrestrict) on that.
    name_.push_back(':');
    name_.append(ReadDisplayNumber(pipeFds[0]));
  } catch (...) {
    close(pipeFds[0]);
    throw;
  }
  close(pipeFds[0]);

  connection_ = XOpenDisplay(name_.c_str());
  if (connection_ == nullptr) throw std::runtime_error("cannot connect to " + name_);

  windowManager_ = std::make_unique<Child>(std::vector<std::string>{"openbox"},
                                           Environment{{"DISPLAY", name_}}, log);
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!HasWindowManager(connection_)) {
    if (std::chrono::steady_clock::now() > deadline || !windowManager_->Running()) {
      throw std::runtime_error("openbox did not start");
    }
    std::this_thread::sleep_for(50ms);
  }
}

XDisplay::~XDisplay() {
  // Closed while Xvfb still runs: Xlib's default I/O error handler exits the process when a
  // connection in use loses its server. For a like reason openbox goes before the server.
  if (connection_ != nullptr) XCloseDisplay(connection_);
  windowManager_.reset();
  server_.reset();
}

// Goes depth first, each window before its children, and stops at the first match. It recurses
// because a window manager can put a program's window inside a frame of its own. IsViewable also
// requires every ancestor to be mapped, so a window in a hidden frame does not match.
std::optional<Window> XDisplay::Search(Window under, const std::string& title) {
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(connection_, under, &root, &parent, &children, &count) == 0) return {};
  std::optional<Window> found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    XWindowAttributes attributes;
    if (XFetchName(connection_, children[i], &name) != 0 && name != nullptr) {
      if (title == name && XGetWindowAttributes(connection_, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable) {
        found = children[i];
      }
      XFree(name);
    }
    if (!found) found = Search(children[i], title);
  }
  if (children != nullptr) XFree(children);
  return found;
}

std::optional<Window> XDisplay::FindViewable(const std::string& title) {
  // Windows may vanish while the tree is walked.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  // Errors still due from earlier requests arrive now and meet the handler just set, which returns
  // where Xlib's default would exit the process. The handler is process-wide and stays set
  // afterwards.
  XSync(connection_, False);
  return Search(DefaultRootWindow(connection_), title);
}

Screen XDisplay::ReadScreen() {
  XImage* image =
      XGetImage(connection_, DefaultRootWindow(connection_), 0, 0, static_cast<unsigned>(width_),
                static_cast<unsigned>(height_), AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("XGetImage failed");
  Screen screen(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Rows lie one after another: at width 640, x 3 in row 2 is element 1283. The mask keeps 24
      // bits of colour and drops whatever lies above them.
      screen[static_cast<std::size_t>(y * width_ + x)] =
          static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu;
    }
  }
  XDestroyImage(image);
  return screen;
}

std::vector<WindowIcon> XDisplay::Icons(Window window) {
  const Atom property = XInternAtom(connection_, "_NET_WM_ICON", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::vector<WindowIcon> icons;
  if (XGetWindowProperty(connection_, window, property, 0, 1 << 20, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) != Success ||
      data == nullptr) {
    return icons;
  }
  // Format 32 arrives as longs: width, height, then width * height pixels.
  const auto* words = reinterpret_cast<const unsigned long*>(data);
  for (unsigned long at = 0; at + 2 <= count;) {
    WindowIcon icon;
    icon.width = static_cast<int>(words[at]);
    icon.height = static_cast<int>(words[at + 1]);
    const auto size =
        static_cast<unsigned long>(icon.width) * static_cast<unsigned long>(icon.height);
    at += 2;
    if (size > count - at) break;
    for (unsigned long i = 0; i < size; ++i) {
      icon.pixels.push_back(static_cast<std::uint32_t>(words[at + i]));
    }
    at += size;
    icons.push_back(std::move(icon));
  }
  XFree(data);
  return icons;
}

void XDisplay::Key(unsigned long keySym, const std::vector<unsigned long>& modifiers) {
  for (unsigned long modifier : modifiers) {
    XTestFakeKeyEvent(connection_, XKeysymToKeycode(connection_, modifier), True, 0);
  }
  const KeyCode code = XKeysymToKeycode(connection_, keySym);
  XTestFakeKeyEvent(connection_, code, True, 0);
  XTestFakeKeyEvent(connection_, code, False, 0);
  // Released in reverse: Control, Shift and a key give Control down, Shift down, key down, key up,
  // Shift up, Control up.
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
    XTestFakeKeyEvent(connection_, XKeysymToKeycode(connection_, *it), False, 0);
  }
  XFlush(connection_);
}

void XDisplay::HoldKey(unsigned long keySym, int milliseconds) {
  const KeyCode code = XKeysymToKeycode(connection_, keySym);
  XTestFakeKeyEvent(connection_, code, True, 0);
  // Without this flush the press could sit in Xlib's buffer through the sleep and reach the server
  // together with the release, so that the key was hardly held.
  XFlush(connection_);
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  XTestFakeKeyEvent(connection_, code, False, 0);
  XFlush(connection_);
}

void XDisplay::Click(int x, int y) {
  XTestFakeMotionEvent(connection_, -1, x, y, 0);
  XTestFakeButtonEvent(connection_, 1, True, 0);
  XTestFakeButtonEvent(connection_, 1, False, 0);
  XFlush(connection_);
}

void XDisplay::Iconify(Window window) {
  XIconifyWindow(connection_, window, DefaultScreen(connection_));
  XFlush(connection_);
}

bool XDisplay::HasFocus(Window window) {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(connection_, &focus, &revert);
  // The focus may be on a window inside the one asked about, so the walk climbs from parent to
  // parent until it matches or has tried a child of the root. None and PointerRoot are no windows
  // to climb from.
  while (focus != None && focus != PointerRoot) {
    if (focus == window) return true;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(connection_, focus, &root, &parent, &children, &count) == 0) return false;
    if (children != nullptr) XFree(children);
    if (parent == root) return false;
    focus = parent;
  }
  return false;
}

void XDisplay::Activate(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(connection_, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // from a pager: a user's request
  event.xclient.data.l[1] = CurrentTime;
  // Sent to the root window with these masks because window managers listen there for such
  // requests. It is only a request: whether it worked shows later, through HasFocus.
  XSendEvent(connection_, DefaultRootWindow(connection_), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(connection_);
}

}  // namespace huevane::wine_test

// A test's own connection to an X server: read the screen, find windows,
// send keys and clicks the way a user would (XTest).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Xlib's names are kept out of the tests' namespace.
typedef struct _XDisplay Display;

namespace huevane::xtest {

using XWindow = unsigned long;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row-major, top row first

  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  // Whether more than one colour shows: something is drawn on it.
  bool SeveralColours() const {
    return std::any_of(pixels.begin(), pixels.end(),
                       [&](std::uint32_t p) { return p != pixels.front(); });
  }
  friend bool operator==(const Image&, const Image&) = default;
};

struct Geometry {
  int x = 0;  // relative to the root window
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Geometry&, const Geometry&) = default;
};

class XClient {
 public:
  // Throws std::runtime_error when the display cannot be opened.
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  Display* raw() const { return display_; }
  XWindow root() const;
  Geometry ScreenSize() const;

  // What the screen shows inside area (the whole screen by default), cut to
  // the screen.
  Image Capture(std::optional<Geometry> area = std::nullopt);
  // What window shows, cut out of the screen.
  Image CaptureWindow(XWindow window);

  // Viewable windows whose title is title, searched through the whole tree
  // (a window manager reparents clients into frames).
  std::vector<XWindow> FindWindows(std::string_view title);
  // Polls until a viewable window with that title exists.
  std::optional<XWindow> WaitForWindow(std::string_view title, std::chrono::milliseconds timeout);
  // Polls until no viewable window has that title.
  bool WaitUntilGone(std::string_view title, std::chrono::milliseconds timeout);
  std::string Title(XWindow window);
  // Position on the root window and size; nullopt if the window is gone.
  std::optional<Geometry> GeometryOf(XWindow window);
  bool Viewable(XWindow window);
  XWindow FocusedWindow();
  // Whether key presses go to the window or to one inside it.
  bool HasFocus(XWindow window);
  // Whether a window manager has named itself on the root window.
  bool WindowManagerRunning();

  // Key names are X keysym names: "Return", "Escape", "Prior", "KP_9", "a".
  void PressKey(std::string_view keysymName);
  void KeyDown(std::string_view keysymName);
  void KeyUp(std::string_view keysymName);
  void MovePointer(int x, int y);
  void Click(int x, int y, unsigned button = 1);
  // Half a click, wherever the pointer is.
  void ButtonDown(unsigned button = 1);
  void ButtonUp(unsigned button = 1);

  // A plain mapped window of this client's own, e.g. to take the focus away.
  XWindow CreateWindow(const Geometry& where, std::string_view title);
  void DestroyWindow(XWindow window);
  void Focus(XWindow window);
  // Asks the window manager to activate (raise, restore and focus) a window.
  void Activate(XWindow window);
  // Asks the window manager to minimise a window.
  void Minimise(XWindow window);
  // Asks the window to close, as a window manager's close button does.
  void Close(XWindow window);
  // Pings the window as a window manager does (_NET_WM_PING) and waits for
  // the answer: its program has read the events sent to it before the ping.
  bool Ping(XWindow window, std::chrono::milliseconds timeout);
  // Waits until the server has handled every request sent so far.
  void Sync();

 private:
  Display* display_ = nullptr;
  long pings_ = 0;
};

}  // namespace huevane::xtest

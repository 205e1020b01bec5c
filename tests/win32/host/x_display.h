// A virtual X server of the test's own, with a window manager, and what the
// tests do on it: find windows, read the screen, press keys, click.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "processes.h"

namespace huevane::wine_test {

// One screen pixel as 0xRRGGBB.
using Screen = std::vector<std::uint32_t>;

// One image of a window's icon as the window manager gets it: ARGB pixels.
struct WindowIcon {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

class XDisplay {
 public:
  // Starts Xvfb on a free display (-displayfd) with one width x height x 24
  // screen, then openbox, and connects. Throws std::runtime_error.
  XDisplay(int width, int height, const std::string& log);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // A mapped top-level client window with this exact title.
  std::optional<Window> FindViewable(const std::string& title);
  Screen ReadScreen();
  // The images of the window's icon (_NET_WM_ICON), in the order given.
  std::vector<WindowIcon> Icons(Window window);

  // Presses and releases a key, with the modifiers held around it.
  void Key(unsigned long keySym, const std::vector<unsigned long>& modifiers = {});
  // Holds a key down for the time given, so the keyboard repeats it.
  void HoldKey(unsigned long keySym, int milliseconds);
  void Click(int x, int y);
  // What a user does with the window manager: minimise a window, and bring
  // it back as the active one.
  void Iconify(Window window);
  // Key presses go to this window (or one inside it).
  bool HasFocus(Window window);
  void Activate(Window window);

 private:
  std::optional<Window> Search(Window under, const std::string& title);

  std::unique_ptr<Child> server_;
  std::unique_ptr<Child> windowManager_;
  std::string name_;
  int width_, height_;
  Display* connection_ = nullptr;
};

}  // namespace huevane::wine_test

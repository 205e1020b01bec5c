// SDL's video subsystem and the program's one window.
#pragma once

#include <SDL2/SDL_video.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "assets/icon.h"
#include "platform/sdl/sdl_x11.h"
#include "platform/types.h"

namespace huevane::platform::sdl {

// What exclusive mode needs of the window: the cooperative level asks for
// it, and the window is shown, has the input focus and is not minimised.
struct ExclusiveConditions {
  bool requested = false;
  bool shown = false;
  bool focused = false;
  bool minimised = false;

  bool held() const { return requested && shown && focused && !minimised; }
};

class SdlWindow {
 public:
  // Starts SDL video on a driver that shows windows on a screen (or on one
  // that shows nothing, where allowed) and creates the window: "Huevane",
  // hidden, borderless, over the whole desktop from (0, 0), with the
  // program's icon. Throws Failure.
  explicit SdlWindow(bool invisibleDrivers);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* get() const { return window_; }
  std::uint32_t id() const { return id_; }
  // The native window (the X window on X11), else SDL's window id.
  WindowHandle handle() const { return handle_; }
  ExclusiveConditions& conditions() { return conditions_; }

  // Maps the window, raises it and gives it the input focus, without waiting.
  void Show();
  // Raises the window and gives it the input focus.
  void TakeFocus();
  // The window on X11, where SDL runs there.
  const std::optional<x11::X11Window>& x11() const { return x11_; }
  // Full screen on the desktop, or back to a plain borderless window. On X11
  // through the window manager's protocol, not SDL's full-screen mode, which
  // SDL leaves and enters again whenever the window is minimised and
  // restored, waiting each time.
  void SetFullscreen(bool fullscreen);
  // The display's refresh rate, 0 when unknown.
  int RefreshRate() const;
  // Whether a point in window coordinates lies on the window.
  bool Contains(int x, int y) const;

 private:
  SDL_Window* window_ = nullptr;
  std::uint32_t id_ = 0;
  WindowHandle handle_ = 0;
  std::optional<x11::X11Window> x11_;
  ExclusiveConditions conditions_;
};

// The icon as the 32-bit pixels SDL takes for a window icon: one 0xAARRGGBB
// pixel per icon pixel, row-major; index 0 fully transparent, the others
// opaque.
std::vector<std::uint32_t> IconPixels(const assets::IconImage& image,
                                      const std::array<assets::IconColour, 16>& palette);

}  // namespace huevane::platform::sdl

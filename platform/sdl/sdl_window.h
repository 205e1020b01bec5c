// SDL's video subsystem and the program's one window.
#pragma once

#include <SDL2/SDL_video.h>

#include <cstdint>

#include "platform/types.h"

namespace huevane::platform::sdl {

class SdlWindow {
 public:
  // Starts SDL video on a driver that shows windows on a screen and creates
  // the window: "Huevane", hidden, borderless, over the whole desktop from
  // (0, 0), with the program's icon. Throws Failure.
  SdlWindow();
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* get() const { return window_; }
  std::uint32_t id() const { return id_; }
  // The native window (the X window on X11), else SDL's window id.
  WindowHandle handle() const { return handle_; }
  // Maps the window, raises it and gives it the input focus, without waiting.
  void Show();
  // Full screen on the desktop, or back to a plain borderless window.
  void SetFullscreen(bool fullscreen);
  // The display's refresh rate, 0 when unknown.
  int RefreshRate() const;

 private:
  SDL_Window* window_ = nullptr;
  std::uint32_t id_ = 0;
  WindowHandle handle_ = 0;
};

}  // namespace huevane::platform::sdl

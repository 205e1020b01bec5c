// What the backend does with X11 itself, under SDL's x11 driver, where SDL
// does not do what a full-screen program needs.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <optional>
#include <string>

namespace huevane::platform::sdl::x11 {

// The window on X11, when SDL runs there.
struct X11Window {
  void* display = nullptr;  // Display*
  unsigned long window = 0;
};
std::optional<X11Window> Of(SDL_Window* window);

// Replaces Xlib's error handlers, whose reports run to several lines and
// end the process: a fatal loss of the connection ends it with one line
// naming the display; any other error is kept for TakeError. Follows the
// window manager, for Interpret to tell when it ends.
void Watch(const X11Window& window);
// What went wrong on the connection since the last look, in a few words:
// "the window was closed by another program", say.
std::optional<std::string> TakeError();

// Asks the window manager to show the window full screen, or as it was,
// without waiting for it to answer (SDL waits up to 100 ms for every change,
// also for those it makes itself when the window is minimised and restored).
// Without a window manager the borderless window covers the desktop as it is.
void RequestFullscreen(const X11Window& window, bool fullscreen);

// What an X event, passed on by SDL as a window-system event, tells about
// the window.
enum class Happening { kNothing, kDestroyed, kWindowManagerGone };
Happening Interpret(const SDL_Event& event, const X11Window& window);

}  // namespace huevane::platform::sdl::x11

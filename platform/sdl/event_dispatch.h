// SDL's events as the window's events, and what they tell the display.
#pragma once

#include <SDL2/SDL_events.h>

#include "platform/sdl/screen.h"
#include "platform/window.h"

namespace huevane::platform::sdl {

class EventDispatch {
 public:
  EventDispatch(Screen& screen, WindowEvents& events) : screen_(screen), events_(events) {}

  // Runs the handler an event calls for, if any. The handler may call back
  // into the backend, even into DoEvents.
  void Dispatch(const SDL_Event& event);

 private:
  void WindowEvent(const SDL_WindowEvent& event);
  bool OnWindow(int x, int y) const;

  Screen& screen_;
  WindowEvents& events_;
  // A click is a left-button press and its release on the window.
  bool leftPressed_ = false;
};

}  // namespace huevane::platform::sdl

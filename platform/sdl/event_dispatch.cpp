/*
 * Turns each SDL event into calls on two listeners: events_ runs the program's handlers, and
 * screen_ learns whether the window is shown, focused, minimised or in need of redrawing. Dispatch
 * treats keys and the left button itself and hands window events to WindowEvent. Only leftPressed_
 * outlives an event, joining a press to its later release.
 */
#include "platform/sdl/event_dispatch.h"

#include "platform/sdl/key_map.h"

namespace huevane::platform::sdl {

void EventDispatch::Dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      WindowEvent(event.window);
      break;
    case SDL_KEYDOWN: {  // auto-repeats included, as Windows sends them
      const SDL_Keysym& key = event.key.keysym;
      const std::int16_t code = VirtualKey(key.scancode, key.sym, (key.mod & KMOD_NUM) != 0);
      // A code of 0 means VirtualKey has none for this key, so no handler runs.
      if (code != 0) events_.KeyDown(code, ShiftState(key.mod));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) leftPressed_ = true;
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && leftPressed_) {
        // Cleared before Click, whose handler may dispatch more events, and also when the release
        // falls outside the window.
        leftPressed_ = false;
        if (OnWindow(event.button.x, event.button.y)) events_.Click();
      }
      break;
    default:
      break;
  }
}

void EventDispatch::WindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
      screen_.OnShown(true);
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      screen_.OnShown(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      screen_.OnFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      screen_.OnFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      screen_.OnMinimised(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      screen_.OnMinimised(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      screen_.OnExposed();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      screen_.OnExposed();
      events_.Paint();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      events_.QueryUnload();
      break;
    default:
      break;
  }
}

bool EventDispatch::OnWindow(int x, int y) const {
  int width = 0, height = 0;
  SDL_GetWindowSize(screen_.window().get(), &width, &height);
  // The far edges are exclusive: at width 640, x = 639 counts and 640 does not.
  return x >= 0 && y >= 0 && x < width && y < height;
}

}  // namespace huevane::platform::sdl

// What the message box makes of the events for its window: Enter, Space and
// Escape press OK, as does a click on the button (pressed and released on
// it); the window's close request dismisses the box too. Nothing else does.
#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <optional>

#include "platform/sdl/box_painter.h"

namespace huevane::platform::sdl {

// How the box was dismissed.
// How the box went: a key or the button pressed, the window system's close,
// or a signal asking the process to end (the box goes at once, for the
// program to end as the signal asks).
enum class Dismissal { kReturn, kKeypadEnter, kSpace, kEscape, kButton, kClose, kSignal };

const char* DismissalName(Dismissal how);

class BoxInput {
 public:
  explicit BoxInput(const SDL_Rect& button) : button_(button) {}

  enum class Effect { kNone, kRepaintButton, kRepaintAll, kDismissed };
  // The event must be for the box's window (see EventWindow).
  Effect Handle(const SDL_Event& event);

  ButtonLook look() const { return look_; }
  std::optional<Dismissal> dismissal() const { return dismissal_; }

 private:
  Effect Key(const SDL_KeyboardEvent& key);
  Effect Pointer(int x, int y);
  Effect Dismiss(Dismissal how);
  bool OnButton(int x, int y) const;

  SDL_Rect button_;
  ButtonLook look_;
  bool held_ = false;  // the left button went down on the button
  std::optional<Dismissal> dismissal_;
};

// The window an event is for, 0 when it names none (SDL_QUIT, a new display).
std::uint32_t EventWindow(const SDL_Event& event);

}  // namespace huevane::platform::sdl

/*
 * Turns the SDL events of the box's window into what the caller has to do: nothing, repaint the
 * button, repaint everything, or take the box down. Handle sorts the events into key presses,
 * pointer positions and dismissals; the button's look and the held flag carry a mouse press from
 * one event to the next. EventWindow tells which window an event belongs to, which has to be
 * settled before Handle is called.
 */
#include "platform/sdl/box_input.h"

namespace huevane::platform::sdl {

const char* DismissalName(Dismissal how) {
  switch (how) {
    case Dismissal::kReturn:
      return "Return";
    case Dismissal::kKeypadEnter:
      return "KP_Enter";
    case Dismissal::kSpace:
      return "space";
    case Dismissal::kEscape:
      return "Escape";
    case Dismissal::kButton:
      return "button";
    case Dismissal::kClose:
      return "close";
    case Dismissal::kSignal:
      return "signal";
  }
  // Reached only by a value outside the enumeration, as the switch covers every enumerator.
  return "?";
}

BoxInput::Effect BoxInput::Dismiss(Dismissal how) {
  // The first cause is kept; a later one does not replace it.
  if (!dismissal_) dismissal_ = how;
  return Effect::kDismissed;
}

bool BoxInput::OnButton(int x, int y) const {
  const SDL_Point point{x, y};
  // SDL counts the right and bottom edges as outside: a button at x 100 with width 88 is hit from
  // 100 to 187.
  return SDL_PointInRect(&point, &button_) == SDL_TRUE;
}

BoxInput::Effect BoxInput::Key(const SDL_KeyboardEvent& key) {
  // A key held since before the box showed repeats into it: only fresh
  // presses count.
  if (key.repeat != 0) return Effect::kNone;
  switch (key.keysym.sym) {
    case SDLK_RETURN:
      return Dismiss(Dismissal::kReturn);
    case SDLK_KP_ENTER:
      return Dismiss(Dismissal::kKeypadEnter);
    case SDLK_SPACE:
      return Dismiss(Dismissal::kSpace);
    case SDLK_ESCAPE:
      return Dismiss(Dismissal::kEscape);
    default:
      return Effect::kNone;
  }
}

BoxInput::Effect BoxInput::Pointer(int x, int y) {
  const bool over = OnButton(x, y);
  // Dragging off the button shows it released, and dragging back presses it again, because held_
  // outlasts the move.
  const ButtonLook now{over, held_ && over};
  if (now == look_) return Effect::kNone;
  look_ = now;
  return Effect::kRepaintButton;
}

BoxInput::Effect BoxInput::Handle(const SDL_Event& event) {
  if (dismissal_) return Effect::kDismissed;
  switch (event.type) {
    case SDL_KEYDOWN:
      return Key(event.key);
    case SDL_MOUSEMOTION:
      return Pointer(event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return Effect::kNone;
      // A press elsewhere leaves held_ false, so sliding onto the button and letting go there is
      // no click.
      held_ = OnButton(event.button.x, event.button.y);
      return Pointer(event.button.x, event.button.y);
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) return Effect::kNone;
      // Has to be worked out before held_ is cleared, or no release would count as a click.
      const bool click = held_ && OnButton(event.button.x, event.button.y);
      held_ = false;
      if (click) return Dismiss(Dismissal::kButton);
      return Pointer(event.button.x, event.button.y);
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          return Dismiss(Dismissal::kClose);
        case SDL_WINDOWEVENT_LEAVE:
          // A point off the button drops the hover and pressed look, while held_ stays as it was.
          return Pointer(-1, -1);
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
          return Effect::kRepaintAll;
        default:
          return Effect::kNone;
      }
    default:
      return Effect::kNone;
  }
}

std::uint32_t EventWindow(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return event.key.windowID;
    case SDL_TEXTEDITING:
      return event.edit.windowID;
    case SDL_TEXTINPUT:
      return event.text.windowID;
    case SDL_MOUSEMOTION:
      return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.windowID;
    case SDL_MOUSEWHEEL:
      return event.wheel.windowID;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE:
      return event.drop.windowID;
    case SDL_USEREVENT:
      return event.user.windowID;
    default:
      return 0;
  }
}

}  // namespace huevane::platform::sdl

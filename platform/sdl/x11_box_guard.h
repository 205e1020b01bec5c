// X error handling while the message box is up. Xlib's own handlers print a
// multi-line report and end the process on any error; instead, errors and a
// lost connection become a reason the box can fail with.
//
// For the guard's lifetime it installs, process-wide, an error handler that
// records the first error, an I/O error handler that records the loss, and,
// on the box's display, an I/O exit handler that returns instead of exiting
// when the guard's own reading finds the loss (Xlib then marks the display
// dead and its calls return at once). Found inside SDL's handling, the loss
// ends the process with the failure's line, since SDL would crash on the
// dead display's empty answers. It also
// asks SDL for the raw X events, to see the box window's DestroyNotify.
//
// The box waits for input on the X connection itself, not in SDL's wait:
// SDL wakes that wait by a message, over a second connection, to its newest
// window, which may be the box and gone, and the error would surface on that
// connection only when SDL closes it, under Xlib's reporting handler.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace huevane::platform::sdl {

class X11BoxGuard {
 public:
  // Does nothing unless box is an X11 window. Take it once the box's native
  // window is final (after its canvas is made). The operation names the
  // failure in the line of a process ended by a lost connection.
  X11BoxGuard(SDL_Window* box, std::string_view operation);
  ~X11BoxGuard();
  X11BoxGuard(const X11BoxGuard&) = delete;
  X11BoxGuard& operator=(const X11BoxGuard&) = delete;

  // Sees one event taken from SDL's queue (raw X events among them).
  void Observe(const SDL_Event& event);
  // Reads what the X server has sent, if anything, and says whether the
  // connection still works (true off X11). SDL must not pump events from a
  // dead connection: it crashes on Xlib's empty answers (a modifier map of
  // NULL when it handles a change of focus).
  bool ConnectionAlive();
  // Waits until the X server sends something (after SDL has taken all it had
  // read). False off X11, where SDL's own wait is the one to use.
  bool WaitForInput();
  // What went wrong, if anything, as a reason for a failure.
  std::optional<std::string> Trouble() const;
  // The box window is gone (destroyed, or with its display): SDL must not
  // wait for the window to unmap when it destroys it, so a stand-in unmap
  // notice is queued for that wait to find.
  void BeforeDestroy();

  // What the handlers record; Xlib's handlers are plain functions, so they
  // reach the active guard's state through a global.
  struct State;

 private:
  State* state_ = nullptr;
};

}  // namespace huevane::platform::sdl

// X error handling while the message box is up. Xlib's own handlers print a
// multi-line report and end the process on any error; instead, errors and a
// lost connection become a reason the box can fail with.
//
// For the guard's lifetime it installs, process-wide, an error handler that
// records the first error, an I/O error handler that records the loss, and,
// on the box's display, an I/O exit handler that returns instead of exiting
// (Xlib then marks the display dead and its calls return at once). The
// handlers only record: pushing an SDL event from them would make SDL wake
// its wait through a second connection to the box window, which may be gone,
// and that error would end the process later. The box looks at Trouble
// after every event and at least every 100 ms. The guard also asks SDL for
// the raw X events, to see the box window's DestroyNotify at once. On the way out it restores what
// it found, except after a lost connection: then Xlib's handlers would only report the same loss
// again, so the quiet ones stay.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <cstdint>
#include <optional>
#include <string>

namespace huevane::platform::sdl {

class X11BoxGuard {
 public:
  // Does nothing unless box is an X11 window. Take it once the box's native
  // window is final (after its canvas is made).
  explicit X11BoxGuard(SDL_Window* box);
  ~X11BoxGuard();
  X11BoxGuard(const X11BoxGuard&) = delete;
  X11BoxGuard& operator=(const X11BoxGuard&) = delete;

  // Sees one event taken from SDL's queue (raw X events among them).
  void Observe(const SDL_Event& event);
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

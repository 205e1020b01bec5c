/*
 * Deals with the X window manager on behalf of a box window: marks it as a dialog, asks what frame
 * it would get, and moves it. Each operation first takes the native display and window from SDL.
 * Off X11, marking does nothing, the frame comes back as a default FrameExtents, and the move goes
 * through SDL. The connection is SDL's own, so requests are flushed at once and no events are read
 * from it.
 */
#include "platform/sdl/x11_box_window.h"

#include <SDL2/SDL_syswm.h>
#include <SDL2/SDL_timer.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <optional>

namespace huevane::platform::sdl {
namespace {

// How long a window manager may take to answer the request for the frame.
constexpr Uint32 kFrameAnswerMs = 300;

// Both handles are borrowed from SDL and must not be closed or destroyed through this struct.
struct X11Window {
  Display* display;
  Window window;
};

std::optional<X11Window> NativeOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version to learn which struct layout the caller has, so it must be filled in
  // before the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return X11Window{info.info.x11.display, info.info.x11.window};
}

// Whether the window manager lists atom in _NET_SUPPORTED.
bool Supported(Display* display, Atom atom) {
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  // The length counts 32-bit units, so at most 4096 atoms are read; an atom further down the list
  // counts as unsupported.
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                         &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == atom;
  }
  if (data != nullptr) XFree(data);
  return found;
}

// While the property is absent the format is 0 and the result is nullopt, which ExpectedFrame
// takes as a reason to poll again.
std::optional<FrameExtents> ReadExtents(Display* display, Window window, Atom extents) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<FrameExtents> out;
  if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && format == 32 && count == 4) {
    // Format-32 properties come as longs.
    const auto* v = reinterpret_cast<const long*>(data);
    out = FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                       static_cast<int>(v[3])};
  }
  if (data != nullptr) XFree(data);
  return out;
}

}  // namespace

void MarkAsDialog(SDL_Window* box) {
  const auto native = NativeOf(box);
  if (!native) return;
  Display* d = native->display;
  const Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
  const Atom dialog = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  // Xlib takes format-32 data as an array of longs, so an Atom can be passed as it is, even where
  // long has 64 bits.
  XChangeProperty(d, native->window, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialog), 1);
  XFlush(d);
}

FrameExtents ExpectedFrame(SDL_Window* box) {
  const auto native = NativeOf(box);
  if (!native) return {};
  Display* d = native->display;
  const Atom request = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
  const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
  // Without this support no answer can be expected, so returning now saves the whole wait of
  // kFrameAnswerMs.
  if (!Supported(d, request)) return {};
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = native->window;
  event.xclient.message_type = request;
  event.xclient.format = 32;
  // Sending to the root window with these masks is how a client message reaches the window
  // manager.
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  XFlush(d);
  // Polled with round trips rather than waited for as an event, so that no
  // event is taken from SDL.
  const Uint32 start = SDL_GetTicks();
  do {
    if (const auto answer = ReadExtents(d, native->window, extents)) return *answer;
    // The unsigned difference stays right when the tick counter wraps: from 4294967290 to 10 it
    // gives 16. The property is read at least once, however slow the start.
    SDL_Delay(5);
  } while (SDL_GetTicks() - start < kFrameAnswerMs);
  return {};
}

void MoveFrameTo(SDL_Window* box, SDL_Point corner) {
  const auto native = NativeOf(box);
  if (!native) {
    SDL_SetWindowPosition(box, corner.x, corner.y);
    return;
  }
  // Not SDL_SetWindowPosition: it subtracts the frame SDL has heard of so
  // far, which before the window is shown may be none.
  XMoveWindow(native->display, native->window, corner.x, corner.y);
  // No reply is awaited here, so without the flush the move could sit in Xlib's buffer.
  XFlush(native->display);
}

}  // namespace huevane::platform::sdl

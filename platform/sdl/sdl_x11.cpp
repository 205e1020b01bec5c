#include "platform/sdl/sdl_x11.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace huevane::platform::sdl::x11 {
namespace {

Display* DisplayOf(const X11Window& w) {
  return static_cast<Display*>(w.display);
}

// Xlib calls the handlers from inside its own calls, on the one thread.
std::optional<std::string> pendingError;
Window watchedWindow = 0;
// The window manager's own window, which ends with it (0 without one).
Window managerWindow = 0;

Atom ManagerCheck(Display* display) {
  return XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
}

// Follows the window manager that runs now, if any: its window's end will
// be an event to the program.
void WatchWindowManager(Display* display) {
  managerWindow = 0;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), ManagerCheck(display), 0, 1, False,
                         XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      data != nullptr && type == XA_WINDOW && format == 32 && count == 1) {
    managerWindow = *reinterpret_cast<const Window*>(data);
    XSelectInput(display, managerWindow, StructureNotifyMask);
  }
  if (data != nullptr) XFree(data);
}

int OnError(Display* display, XErrorEvent* error) {
  if (pendingError) return 0;  // the first says what happened
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
      error->resourceid == watchedWindow) {
    pendingError = "the window was closed by another program";
    return 0;
  }
  char text[128] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  pendingError = std::string("X error: ") + text + " (request " +
                 std::to_string(static_cast<int>(error->request_code)) + ")";
  return 0;
}

[[noreturn]] int OnConnectionLost(Display* display) {
  std::fprintf(stderr, "huevane: the X server %s went away\n", XDisplayString(display));
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

std::optional<X11Window> Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return X11Window{info.info.x11.display, info.info.x11.window};
}

void Watch(const X11Window& window) {
  watchedWindow = window.window;
  XSetErrorHandler(&OnError);
  XSetIOErrorHandler(&OnConnectionLost);
  WatchWindowManager(DisplayOf(window));
}

std::optional<std::string> TakeError() {
  std::optional<std::string> error;
  error.swap(pendingError);
  return error;
}

// The window manager's own protocol for it: a _NET_WM_STATE message to the
// root window (a property before the window is mapped).
void RequestFullscreen(const X11Window& w, bool fullscreen) {
  Display* display = DisplayOf(w);
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom full = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, w.window, &attributes);
  if (attributes.map_state == IsUnmapped) {
    if (fullscreen) {
      XChangeProperty(display, w.window, state, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&full), 1);
    } else {
      XDeleteProperty(display, w.window, state);
    }
  } else {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w.window;
    e.xclient.message_type = state;
    e.xclient.format = 32;
    e.xclient.data.l[0] = fullscreen ? 1 : 0;  // _NET_WM_STATE_ADD, _REMOVE
    e.xclient.data.l[1] = static_cast<long>(full);
    e.xclient.data.l[3] = 1;  // from a normal application
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
  }
  XFlush(display);
}

Happening Interpret(const SDL_Event& event, const X11Window& w) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return Happening::kNothing;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == w.window) {
    return Happening::kDestroyed;
  }
  if (x.type == DestroyNotify && managerWindow != 0 && x.xdestroywindow.window == managerWindow) {
    managerWindow = 0;
    return Happening::kWindowManagerGone;
  }
  // Another window manager, or the first, took over.
  if (x.type == PropertyNotify && x.xproperty.window == DefaultRootWindow(DisplayOf(w)) &&
      x.xproperty.atom == ManagerCheck(DisplayOf(w))) {
    WatchWindowManager(DisplayOf(w));
  }
  return Happening::kNothing;
}

}  // namespace huevane::platform::sdl::x11

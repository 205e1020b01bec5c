#include "platform/sdl/x11_box_guard.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace huevane::platform::sdl {

struct X11BoxGuard::State {
  Display* display = nullptr;
  Window window = 0;
  std::string operation;
  std::string displayName;
  XErrorHandler previousError = nullptr;
  XIOErrorHandler previousIo = nullptr;
  Uint8 previousSysWm = SDL_DISABLE;
  State* outer = nullptr;  // a guard already active (a box from inside a box)

  bool destroyed = false;
  bool lost = false;
  bool probing = false;  // inside the guard's own Xlib calls
  std::string firstError;
};

namespace {

X11BoxGuard::State* active = nullptr;

std::string LostReason(const X11BoxGuard::State& state) {
  return "the connection to the X server " + state.displayName + " was lost";
}

std::string Describe(Display* display, const XErrorEvent& error) {
  // Text from Xlib's error database: no requests, so allowed in a handler.
  char text[160] = "";
  XGetErrorText(display, error.error_code, text, sizeof text);
  char request[80] = "";
  const std::string code = std::to_string(error.request_code);
  XGetErrorDatabaseText(display, "XRequest", code.c_str(), code.c_str(), request, sizeof request);
  return "X error " + std::string(text) + " in request " + request;
}

int OnError(Display* display, XErrorEvent* error) {
  X11BoxGuard::State* state = active;
  if (state == nullptr || display != state->display) return 0;
  const bool aboutBox = error->resourceid == state->window &&
                        (error->error_code == BadWindow || error->error_code == BadDrawable);
  if (aboutBox) {
    state->destroyed = true;
  } else if (state->firstError.empty() && !state->destroyed) {
    state->firstError = Describe(display, *error);
  }
  return 0;
}

int OnIoError(Display* display) {
  X11BoxGuard::State* state = active;
  if (state != nullptr && display == state->display) {
    state->lost = true;
  }
  return 0;
}

// Returning instead of exiting leaves the display marked dead: Xlib's calls
// on it return at once from then on, and the guard's caller fails with the
// reason. Found dead inside SDL's own handling instead (a round trip while
// it takes a change of focus), SDL would go on with Xlib's empty answers and
// crash, so the process ends here with the line the failure would give.
void OnIoExit(Display*, void*) {
  const X11BoxGuard::State* state = active;
  if (state == nullptr || state->probing) return;
  std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, state->operation.c_str(),
               LostReason(*state).c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

// Marks the guard's own calls, where a lost connection may return to it.
class Probing {
 public:
  explicit Probing(X11BoxGuard::State& state) : state_(state) { state_.probing = true; }
  ~Probing() { state_.probing = false; }
  Probing(const Probing&) = delete;
  Probing& operator=(const Probing&) = delete;

 private:
  X11BoxGuard::State& state_;
};

}  // namespace

X11BoxGuard::X11BoxGuard(SDL_Window* box, std::string_view operation) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(box, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  state_ = new State;
  state_->display = info.info.x11.display;
  state_->window = info.info.x11.window;
  state_->operation = operation;
  const char* name = DisplayString(state_->display);
  state_->displayName = name != nullptr ? name : "";
  // Errors of earlier requests go to the handlers they were made under.
  XSync(state_->display, False);
  state_->outer = active;
  active = state_;
  state_->previousError = XSetErrorHandler(OnError);
  state_->previousIo = XSetIOErrorHandler(OnIoError);
  XSetIOErrorExitHandler(state_->display, OnIoExit, nullptr);
  state_->previousSysWm = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

X11BoxGuard::~X11BoxGuard() {
  if (state_ == nullptr) return;
  SDL_EventState(SDL_SYSWMEVENT, state_->previousSysWm);
  if (!state_->lost) {
    // The errors of the box's last requests (destroying a window that is
    // gone already) still come to this guard.
    const Probing probing(*state_);
    XSync(state_->display, False);
    XSetIOErrorExitHandler(state_->display, nullptr, nullptr);
    XSetIOErrorHandler(state_->previousIo);
  }
  XSetErrorHandler(state_->previousError);
  active = state_->outer;
  delete state_;
}

void X11BoxGuard::Observe(const SDL_Event& event) {
  if (state_ == nullptr || event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == state_->window) {
    state_->destroyed = true;
  }
}

std::optional<std::string> X11BoxGuard::Trouble() const {
  if (state_ == nullptr) return std::nullopt;
  if (state_->lost) {
    return LostReason(*state_);
  }
  if (state_->destroyed) return std::string("another X client destroyed the box's window");
  if (!state_->firstError.empty()) return state_->firstError;
  return std::nullopt;
}

bool X11BoxGuard::ConnectionAlive() {
  if (state_ == nullptr) return true;
  if (!state_->lost) {
    const Probing probing(*state_);
    XEventsQueued(state_->display, QueuedAfterReading);
  }
  return !state_->lost;
}

bool X11BoxGuard::WaitForInput() {
  if (state_ == nullptr) return false;
  if (state_->lost) return true;
  // An XSync in SDL's drawing may have read events that SDL has yet to take.
  {
    const Probing probing(*state_);
    XFlush(state_->display);
    if (XEventsQueued(state_->display, QueuedAlready) > 0) return true;
  }
  pollfd connection{ConnectionNumber(state_->display), POLLIN, 0};
  poll(&connection, 1, -1);
  return true;
}

void X11BoxGuard::BeforeDestroy() {
  if (state_ == nullptr || !(state_->lost || state_->destroyed)) return;
  XEvent unmap{};
  unmap.type = UnmapNotify;
  unmap.xunmap.display = state_->display;
  unmap.xunmap.event = state_->window;
  unmap.xunmap.window = state_->window;
  XPutBackEvent(state_->display, &unmap);
}

}  // namespace huevane::platform::sdl

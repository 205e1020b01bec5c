/*
 * Connects the program's window services to SDL: it opens the window, turns what SDL and X11
 * report into backend events on the caller's queue, and ends the process. OpenWindow has to come
 * first, since it makes the window and remembers the queue; ShowWindow and CreateScreen throw
 * without it. Each PollEvents then drains SDL through Translate, which passes window changes to
 * WindowEvent and X11 messages to X11Event, and adds a noted X error or ending signal. A lost
 * display is reported through DisplayGone, whose flag also changes how EndProcess leaves.
 */
#include "platform/sdl/sdl_backend.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/constants.h"
#include "platform/core/clock.h"
#include "platform/core/event_queue.h"
#include "platform/core/window_services.h"
#include "platform/failure.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/sdl_x11.h"
#include "platform/sdl/signals.h"

namespace huevane::platform::sdl {
namespace {

using core::BackendEvent;

class SdlBackend final : public core::Backend {
 public:
  explicit SdlBackend(const SdlOptions& options)
      : clock_(options.clock ? options.clock : std::make_shared<core::SystemClock>()),
        invisibleDrivers_(options.invisibleDrivers) {}

  void OpenWindow(core::EventQueue& events) override {
    // Video that is already running is refused, so a second call fails here before it can replace
    // the window.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
      throw Failure("Run", status::kGeneric, "the window system is running already");
    }
    IgnoreBrokenPipes();
    window_ = std::make_shared<SdlWindow>(invisibleDrivers_);
    // Only the address is kept, so the queue must outlive every later PollEvents.
    events_ = &events;
    CatchEndingSignals();
  }

  void ShowWindow() override {
    // Window throws when there is no window, which is what lets the next line use window_
    // unchecked.
    Window("ShowWindow").Show();
    // Just shown and given the input focus: the window counts as focused
    // now, not when the window system's late focus event arrives.
    ExclusiveConditions& c = window_->conditions();
    c.minimised = false;
    c.shown = true;
    c.focused = true;
  }

  WindowHandle Handle() const override { return window_ ? window_->handle() : 0; }

  void ShowMessageBox(std::string_view text, std::int32_t style, std::string_view title) override {
    SDL_Window* parent = nullptr;
    // A hidden window is not used as parent; the box then stands alone, as it does before
    // OpenWindow.
    if (window_ && (SDL_GetWindowFlags(window_->get()) & SDL_WINDOW_SHOWN) != 0) {
      parent = window_->get();
    }
    sdl::ShowMessageBox(text, style, title, parent);
  }

  void PollEvents() override {
    if (!window_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Translate(event);
    // Looked at after the loop, so that an X error noted while SDL handled its events is reported
    // in the same call.
    if (auto error = x11::TakeError()) DisplayGone(*error);
    if (auto number = TakeEndingSignal()) events_->Push(BackendEvent::Signal(*number));
    // Without a window manager nobody else gives the window the focus back
    // once the server has mapped it again (SDL does nothing while it is not).
    if (reclaimFocus_) window_->TakeFocus();
  }

  void WaitForEvents(std::chrono::milliseconds timeout) override {
    // With a null event SDL leaves what arrived in its queue, so the next PollEvents still finds
    // it.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(timeout.count()));
  }

  std::shared_ptr<core::Screen> CreateScreen() override {
    // Called just for its check: it throws when the window has not been opened.
    Window("DirectDrawCreate");
    return std::make_shared<SdlScreen>(window_);
  }

  std::string ExecutablePath() const override {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.string();
    // Without /proc, SDL knows other ways to find the folder.
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
      throw Failure("ProgramFolder", status::kGeneric,
                    "cannot find the executable: " + error.message());
    }
    // SDL's folder ends in a separator, so the file name is appended directly: "/opt/huevane/"
    // gives "/opt/huevane/huevane". The name is fixed here, whereas the /proc answer carries the
    // real one.
    std::string path = std::string(base) + "huevane";
    SDL_free(base);
    return path;
  }

  bool InstallsPicturesApart() const override { return true; }

  core::Clock& clock() override { return *clock_; }

  [[noreturn]] void EndProcess(int status) override {
    // With the display gone SDL's own end would only stumble on it (Xlib
    // would report each request on the lost window).
    if (!displayGone_) SDL_Quit();
    // _Exit runs no destructors and no atexit handlers, so whatever must be undone at the end has
    // to happen before this line.
    std::_Exit(status);
  }

 private:
  // The window, which exists from Run on.
  SdlWindow& Window(const char* operation) {
    if (!window_) throw Failure(operation, status::kNoDisplay, "the window does not exist");
    return *window_;
  }

  void Translate(const SDL_Event& event) {
    switch (event.type) {
      case SDL_WINDOWEVENT:
        WindowEvent(event.window);
        break;
      case SDL_KEYDOWN: {  // auto-repeats included, as Windows sends them
        const SDL_Keysym& key = event.key.keysym;
        const std::int16_t code = VirtualKey(key.scancode, key.sym, (key.mod & KMOD_NUM) != 0);
        // Keys without a Windows code are dropped here, so the program's handler never sees a code
        // of 0.
        if (code != 0) events_->Push(BackendEvent::KeyDown(code, ShiftState(key.mod)));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        events_->Push(BackendEvent::ButtonDown(event.button.button));
        break;
      case SDL_MOUSEBUTTONUP:
        // A release carries whether the pointer was still inside the window, because a button
        // pressed inside can be let go outside.
        events_->Push(BackendEvent::ButtonUp(event.button.button,
                                             window_->Contains(event.button.x, event.button.y)));
        break;
      case SDL_SYSWMEVENT:
        // Off X11 there is no X11 side to the window, and X11Event would dereference a null
        // pointer.
        if (window_->x11()) X11Event(event);
        break;
      case SDL_QUIT:  // with no signal handlers and no quit on close: the display is gone
        DisplayGone(DisplayGoneReason());
        break;
      default:
        break;
    }
  }

  void WindowEvent(const SDL_WindowEvent& event) {
    ExclusiveConditions& c = window_->conditions();
    // Remembered before the switch changes a condition, so the end of the function can tell a loss
    // from a state that was already lost.
    const bool held = c.held();
    switch (event.event) {
      case SDL_WINDOWEVENT_SHOWN:
        c.shown = true;
        break;
      case SDL_WINDOWEVENT_HIDDEN:
        c.shown = false;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        c.focused = true;
        reclaimFocus_ = false;
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        c.focused = false;
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        c.minimised = true;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      // Maximised counts as not minimised too, since a window can leave the minimised state
      // straight into the maximised one.
      case SDL_WINDOWEVENT_MAXIMIZED:
        c.minimised = false;
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_EXPOSED:
        events_->Push(BackendEvent::Of(BackendEvent::Kind::kExpose));
        break;
      case SDL_WINDOWEVENT_CLOSE:
        events_->Push(BackendEvent::Of(BackendEvent::Kind::kCloseRequest));
        break;
      default:
        break;
    }
    // Only the step from held to not held is announced. If a focus loss ends it, the minimising
    // that follows finds it already gone and pushes nothing; regaining it pushes nothing either.
    if (held && !c.held()) events_->Push(BackendEvent::Of(BackendEvent::Kind::kExclusiveLost));
  }

  void X11Event(const SDL_Event& event) {
    switch (x11::Interpret(event, *window_->x11())) {
      case x11::Happening::kDestroyed:
        DisplayGone("the window was closed by another program");
        break;
      case x11::Happening::kWindowManagerGone:
        // Stays set until a focus-gained event arrives, so each PollEvents until then asks for the
        // focus again.
        reclaimFocus_ = true;
        events_->Push(BackendEvent::Of(BackendEvent::Kind::kExpose));
        break;
      case x11::Happening::kNothing:
        break;
    }
  }

  void DisplayGone(std::string why) {
    displayGone_ = true;
    events_->Push(BackendEvent::DisplayGone(std::move(why)));
  }

  static std::string DisplayGoneReason() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL may have no current driver left at this point, hence the null test; the other branch
    // then says "video" in its place.
    if (driver != nullptr && std::string_view(driver) == "wayland") {
      const char* name = std::getenv("WAYLAND_DISPLAY");
      // wayland-0 is the socket name Wayland clients use when WAYLAND_DISPLAY is not set.
      return std::string("the Wayland compositor ") + (name != nullptr ? name : "wayland-0") +
             " went away";
    }
    return std::string("the display went away (SDL's ") + (driver != nullptr ? driver : "video") +
           " driver quit)";
  }

  std::shared_ptr<core::Clock> clock_;
  bool invisibleDrivers_;
  // Shared with the screens made by CreateScreen, so the window lasts as long as the last of them.
  std::shared_ptr<SdlWindow> window_;
  core::EventQueue* events_ = nullptr;
  // The window manager went, and with it whoever gave the window the focus.
  bool reclaimFocus_ = false;
  // Once set it stays set: a lost display does not come back within this process.
  bool displayGone_ = false;
};

}  // namespace

std::shared_ptr<core::Backend> CreateSdlBackend(const SdlOptions& options) {
  return std::make_shared<SdlBackend>(options);
}

std::unique_ptr<WindowServices> CreateSdlPlatform(const SdlOptions& options) {
  return core::CreateWindowServices(CreateSdlBackend(options));
}

}  // namespace huevane::platform::sdl

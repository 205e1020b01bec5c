#include "platform/sdl/message_box.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/font.h"
#include "platform/constants.h"
#include "platform/failure.h"
#include "platform/sdl/box_layout.h"
#include "platform/sdl/box_painter.h"
#include "platform/sdl/box_text.h"
#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/signals.h"
#include "platform/sdl/window_canvas.h"
#include "platform/sdl/x11_box_guard.h"
#include "platform/sdl/x11_box_window.h"

namespace huevane::platform::sdl {
namespace {

constexpr const char* kOperation = "ShowMessageBox";

// SDL video for the box's lifetime, when nothing else started it.
class VideoForBox {
 public:
  VideoForBox() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return;
    // As the backend starts it: no libdecor, whose callbacks SDL 2.26 can
    // run for the box's window after destroying it.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ThrowSdlFailure(kOperation, status::kNoDisplay);
    started_ = true;
  }
  ~VideoForBox() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  VideoForBox(const VideoForBox&) = delete;
  VideoForBox& operator=(const VideoForBox&) = delete;

 private:
  bool started_ = false;
};

int DropEventsOf(void* window, SDL_Event* event) {
  return EventWindow(*event) == *static_cast<std::uint32_t*>(window) ? 0 : 1;
}

// The box's window with its canvas and, on X11, its error guard, torn down
// in the order that keeps the guard up until the window is gone.
class BoxWindow {
 public:
  BoxWindow(const std::string& title, const BoxLayout& layout) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               layout.width, layout.height, SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) ThrowSdlFailure(kOperation, status::kGeneric);
    id_ = SDL_GetWindowID(window_);
    try {
      canvas_ = std::make_unique<WindowCanvas>(window_, kOperation);
    } catch (...) {
      SDL_DestroyWindow(window_);
      throw;
    }
    guard_ = std::make_unique<X11BoxGuard>(window_, kOperation);
  }
  ~BoxWindow() {
    canvas_.reset();
    guard_->BeforeDestroy();
    SDL_DestroyWindow(window_);
    // Input for the box that is still queued (a key typed just after the
    // one that dismissed it) must not reach the program's windows.
    if (guard_->ConnectionAlive()) SDL_PumpEvents();
    SDL_FilterEvents(DropEventsOf, &id_);
    guard_.reset();
  }
  BoxWindow(const BoxWindow&) = delete;
  BoxWindow& operator=(const BoxWindow&) = delete;

  SDL_Window* get() const { return window_; }
  std::uint32_t id() const { return id_; }
  WindowCanvas& canvas() { return *canvas_; }
  X11BoxGuard& guard() { return *guard_; }

 private:
  SDL_Window* window_ = nullptr;
  std::uint32_t id_ = 0;
  std::unique_ptr<WindowCanvas> canvas_;
  std::unique_ptr<X11BoxGuard> guard_;
};

SDL_Rect ScreenArea(SDL_Window* parent) {
  const int display = parent != nullptr ? std::max(SDL_GetWindowDisplayIndex(parent), 0) : 0;
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(display, &area) != 0 &&
      SDL_GetDisplayBounds(display, &area) != 0) {
    ThrowSdlFailure(kOperation, status::kNoDisplay);
  }
  return area;
}

void Place(BoxWindow& box, const SDL_Rect& area, const BoxLayout& layout) {
  const FrameExtents frame = ExpectedFrame(box.get());
  MoveFrameTo(box.get(), PlaceFrame(area, layout.width, layout.height, frame));
}

void PaintAll(WindowCanvas& canvas, const BoxLayout& layout, ButtonLook look) {
  const CanvasPixels pixels = canvas.Pixels();
  PaintBox(pixels, canvas.packing(), assets::kDialogFont, layout, look);
  canvas.Present();
}

void PaintButtonOnly(WindowCanvas& canvas, const BoxLayout& layout, ButtonLook look) {
  const CanvasPixels pixels = canvas.Pixels();
  if (pixels.fresh) return PaintAll(canvas, layout, look);
  PaintButton(pixels, canvas.packing(), assets::kDialogFont, layout, look);
  canvas.Present(std::span<const SDL_Rect>(&layout.button, 1));
}

// A hint set for the box's lifetime, then as it was.
class ScopedHint {
 public:
  ScopedHint(const char* name, const char* value) : name_(name) {
    const char* old = SDL_GetHint(name);
    if (old != nullptr) old_ = old;
    SDL_SetHint(name, value);
  }
  ~ScopedHint() {
    if (old_) {
      SDL_SetHint(name_, old_->c_str());
    } else {
      SDL_ResetHint(name_);
    }
  }
  ScopedHint(const ScopedHint&) = delete;
  ScopedHint& operator=(const ScopedHint&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// How long SDL's own wait for the box's next event may take before the box
// looks for an ending signal.
constexpr int kSignalLook = 50;

// Why the window system ended the session under the box.
std::string QuitReason() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "wayland") == 0) {
    return "the connection to the Wayland compositor was lost";
  }
  return "the window system asked the program to quit";
}

struct Outcome {
  std::optional<Dismissal> dismissal;
  std::string trouble;
};

Outcome RunBox(BoxWindow& box, const BoxLayout& layout, std::vector<SDL_Event>& deferred) {
  BoxInput input(layout.button);
  PaintAll(box.canvas(), layout, input.look());
  for (;;) {
    if (const auto trouble = box.guard().Trouble()) return {std::nullopt, *trouble};
    if (EndingSignalNoted()) return {Dismissal::kSignal, {}};
    // SDL's own reading would find the connection dead in the middle of its
    // event handling, which then crashes on Xlib's empty answers.
    if (!box.guard().ConnectionAlive()) continue;
    SDL_Event event;
    if (SDL_PollEvent(&event) == 0) {
      // A signal cuts the X connection's wait short; SDL's own wait is
      // bounded, to look for one.
      if (!box.guard().WaitForInput()) SDL_WaitEventTimeout(nullptr, kSignalLook);
      continue;
    }
    box.guard().Observe(event);
    if (event.type == SDL_QUIT) return {std::nullopt, QuitReason()};
    if (EventWindow(event) != box.id()) {
      // The program's other windows get no input while the box is up, but
      // what happened to them they learn afterwards.
      if (event.type == SDL_WINDOWEVENT) deferred.push_back(event);
      continue;
    }
    switch (input.Handle(event)) {
      case BoxInput::Effect::kDismissed:
        return {input.dismissal(), {}};
      case BoxInput::Effect::kRepaintAll:
        PaintAll(box.canvas(), layout, input.look());
        break;
      case BoxInput::Effect::kRepaintButton:
        PaintButtonOnly(box.canvas(), layout, input.look());
        break;
      case BoxInput::Effect::kNone:
        break;
    }
  }
}

}  // namespace

Dismissal ShowMessageBox(std::string_view text, std::int32_t, std::string_view title,
                         SDL_Window* parent) {
  VideoForBox video;
  // A click on OK that also gives the box the focus presses OK, as on
  // Windows; SDL would drop a click that comes within 10 ms of the focus.
  const ScopedHint clickThrough(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  const SDL_Rect area = ScreenArea(parent);
  const BoxLayout layout = LayOutBox(assets::kDialogFont, SplitLines(text), MaxTextWidth(area.w));
  std::vector<SDL_Event> deferred;
  Outcome outcome;
  {
    BoxWindow box(std::string(title), layout);
    MarkAsDialog(box.get());
    if (parent != nullptr) SDL_SetWindowModalFor(box.get(), parent);
    Place(box, area, layout);
    SDL_ShowWindow(box.get());
    SDL_RaiseWindow(box.get());
    outcome = RunBox(box, layout, deferred);
  }
  for (SDL_Event& event : deferred) SDL_PushEvent(&event);
  if (!outcome.dismissal) throw Failure(kOperation, status::kNoDisplay, outcome.trouble);
  return *outcome.dismissal;
}

}  // namespace huevane::platform::sdl

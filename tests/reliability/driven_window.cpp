/*
 * Puts scripted input into SDL's queue while the program draws, and counts what happens for a
 * one-line report at exit. Two hooks drive it: the drawing watch calls in before each frame's
 * palette, where keys, exposes and losses fall due by frame number, and each yield moves an open
 * loss towards its return. Both share yieldsSinceLoss_, so a new loss waits until the last one has
 * ended. At the plan's last frame Escape is queued, and the figures are printed when the program
 * asks to end.
 */
#include "tests/reliability/driven_window.h"

#include <SDL2/SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/form1.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/reliability/fast_clock.h"
#include "tests/reliability/heap.h"

namespace huevane::reliability {
namespace {

struct Key {
  SDL_Scancode scancode;
  SDL_Keycode keycode;
};

// The eight offset keys, Enter, and one the program ignores.
constexpr std::array<Key, 10> kKeys = {{
    {SDL_SCANCODE_INSERT, SDLK_INSERT},
    {SDL_SCANCODE_HOME, SDLK_HOME},
    {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP},
    {SDL_SCANCODE_UP, SDLK_UP},
    {SDL_SCANCODE_DELETE, SDLK_DELETE},
    {SDL_SCANCODE_END, SDLK_END},
    {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN},
    {SDL_SCANCODE_DOWN, SDLK_DOWN},
    {SDL_SCANCODE_A, SDLK_a},
    {SDL_SCANCODE_RETURN, SDLK_RETURN},
}};

// Ways of losing exclusive mode and getting it back, as the window system
// reports them: switching to another program, minimising, both, hiding.
struct Loss {
  std::array<SDL_WindowEventID, 2> away;
  std::array<SDL_WindowEventID, 2> back;
};
// Fills the unused slot of a one-event entry; the push loops skip it.
constexpr SDL_WindowEventID kNone = SDL_WINDOWEVENT_NONE;
constexpr std::array<Loss, 4> kLosses = {{
    {{SDL_WINDOWEVENT_FOCUS_LOST, kNone}, {SDL_WINDOWEVENT_FOCUS_GAINED, kNone}},
    {{SDL_WINDOWEVENT_MINIMIZED, kNone}, {SDL_WINDOWEVENT_RESTORED, kNone}},
    {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED},
     {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}},
    {{SDL_WINDOWEVENT_HIDDEN, kNone}, {SDL_WINDOWEVENT_SHOWN, kNone}},
}};

void Push(SDL_Event& event) {
  // SDL_PushEvent gives 1 only when the event was queued, so a filtered event (0) ends the run
  // just as an error does, with status 3.
  if (SDL_PushEvent(&event) != 1) {
    std::fprintf(stderr, "SDL_PushEvent: %s\n", SDL_GetError());
    std::_Exit(3);
  }
}

}  // namespace

DrivenWindow::DrivenWindow(platform::WindowServices& real, const LongRunPlan& plan)
    : real_(real), plan_(plan) {
  // The callback holds this object's address, so the window must stay where it was built.
  watch_.beforePalette = [this](int frame) { BeforeFrame(frame); };
}

void DrivenWindow::ShowMessageBox(std::string_view, std::int32_t, std::string_view) {
  ++helpBoxes_;
}

std::shared_ptr<platform::DirectX7> DrivenWindow::CreateDirectX() {
  return WatchDrawing(real_.CreateDirectX(), watch_);
}

// Frame 0 is the grey ramp of start-up; frame n is the nth pass of the loop.
void DrivenWindow::BeforeFrame(int frame) {
  frames_ = frame;
  // 0 is a multiple of every interval, so without this return start-up would get a key, an expose
  // and a loss at once.
  if (frame == 0) return;
  if (frame == plan_.sampleFrame) heapAtSample_ = HeapInUse();
  if (frame == plan_.frames) {
    // Measured before Escape is queued, while the loop is still running.
    heapAtEnd_ = HeapInUse();
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    return;
  }
  if (frame % plan_.keyEvery == 0) PushNextKey();
  if (frame % plan_.exposeEvery == 0) PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  if (frame % plan_.lossEvery == 0 && yieldsSinceLoss_ < 0) PushLoss();
}

void DrivenWindow::YieldToEvents() {
  if (yieldsSinceLoss_ >= 0) {
    ++yieldsSinceLoss_;
    // The count is raised before this test, so yieldsLost must be at least 1. With 4, the first
    // yield adds nothing, the second and third each add a key, and the fourth queues the return.
    if (yieldsSinceLoss_ == plan_.yieldsLost) {
      PushReturn();
    } else if (yieldsSinceLoss_ > 1) {
      // Keys pressed while the program waits still count.
      PushNextKey();
    }
  }
  // Comes last, so that what was just queued is there for this same yield.
  real_.YieldToEvents();
}

void DrivenWindow::PushNextKey() {
  const Key& key = kKeys[static_cast<std::size_t>(keys_) % kKeys.size()];
  ++keys_;
  PushKey(key.scancode, key.keycode);
}

void DrivenWindow::PushKey(int scancode, int keycode) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = static_cast<Uint32>(Handle());
  e.key.state = SDL_PRESSED;
  e.key.keysym = {static_cast<SDL_Scancode>(scancode), keycode, 0, 0};
  Push(e);
}

void DrivenWindow::PushLoss() {
  // losses_ grows only in PushReturn, so a loss and its return use the same entry: with losses_ at
  // 6, both take entry 2, focus lost and minimised.
  const Loss& loss = kLosses[static_cast<std::size_t>(losses_) % kLosses.size()];
  for (SDL_WindowEventID what : loss.away) {
    if (what != kNone) PushWindowEvent(what);
  }
  yieldsSinceLoss_ = 0;
}

void DrivenWindow::PushReturn() {
  const Loss& loss = kLosses[static_cast<std::size_t>(losses_) % kLosses.size()];
  for (SDL_WindowEventID what : loss.back) {
    if (what != kNone) PushWindowEvent(what);
  }
  // Coming back, the window is redrawn: a Paint inside the wait's yield.
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  ++losses_;
  yieldsSinceLoss_ = -1;
}

void DrivenWindow::PushWindowEvent(int what) {
  // Counts the redraw after each return as well as those due by frame number.
  if (what == SDL_WINDOWEVENT_EXPOSED) ++exposes_;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = static_cast<Uint32>(Handle());
  e.window.event = static_cast<Uint8>(what);
  Push(e);
}

void DrivenWindow::EndProcess(int status) {
  // Runs before the figures are built, so their own memory is not in the check.
  const int leaks = CheckLeaksNow();
  const Figures figures = {
      {"status", status},
      {"help_boxes", helpBoxes_},
      {"frames", frames_},
      {"keys", keys_},
      {"exposes", exposes_},
      {"losses", losses_},
      {"restores", watch_.restores},
      {"pictures", watch_.pictures},
      {"most_live_palettes", watch_.mostLivePalettes},
      {"most_live_pictures", watch_.mostLivePictures},
      {"mode_restored", watch_.restoredMode && watch_.normalLevel ? 1 : 0},
      {"heap_at_sample", static_cast<long long>(heapAtSample_)},
      {"heap_at_end", static_cast<long long>(heapAtEnd_)},
      {"leak_check", leaks},
  };
  std::cout << FormatFigures("long-run", figures) << std::endl;
  real_.EndProcess(status);
  std::abort();  // GCC does not carry [[noreturn]] through a virtual call
}

void RunDrivenProgram(const LongRunPlan& plan) {
  auto platform = platform::sdl::CreateSdlPlatform(
      {.clock = std::make_shared<FastClock>(), .invisibleDrivers = true});
  // The window keeps a reference to the platform, so the platform is declared first. The form gets
  // the window, not the platform, so its calls pass through the overrides.
  DrivenWindow window(*platform, plan);
  Form1 form(window, std::cerr);
  window.Run(form);
  // Run returns only if Load does, and Load never should.
  std::fprintf(stderr, "the program returned from its Load handler\n");
  std::_Exit(4);
}

}  // namespace huevane::reliability

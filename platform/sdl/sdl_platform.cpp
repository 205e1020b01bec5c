#include "platform/sdl/sdl_platform.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "platform/constants.h"
#include "platform/core/program_folder.h"
#include "platform/failure.h"
#include "platform/sdl/drawing.h"
#include "platform/sdl/event_dispatch.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/paths.h"
#include "platform/sdl/random.h"
#include "platform/sdl/screen.h"

namespace huevane::platform::sdl {
namespace {

// While the window is minimised or has lost focus, the program's wait for
// exclusive mode is a loop of DoEvents calls: this long they may sleep.
constexpr int kIdleWaitMs = 10;

class SdlPlatform final : public WindowServices {
 public:
  explicit SdlPlatform(const SdlOptions& options) : options_(options) {}

  void Run(WindowEvents& events) override {
    try {
      if (screen_ != nullptr || SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        throw Failure("Run", status::kGeneric, "the window system is running already");
      }
      screen_ = std::make_shared<Screen>(std::make_unique<SdlWindow>(), options_.paceFlips);
      dispatch_.emplace(*screen_, events);
      events.Load();
    } catch (const std::exception& failure) {
      // The backstop: nothing above Load catches, and the program keeps no log.
      std::fprintf(stderr, "huevane: %s\n", failure.what());
      EndProcess(1);
    }
    dispatch_.reset();
    screen_.reset();
  }

  void ShowWindow() override {
    Screen& screen = Require("ShowWindow");
    screen.window().Show();
    // Just shown and given the input focus: the window counts as focused now,
    // not when the window system's late focus event arrives.
    screen.OnMinimised(false);
    screen.OnShown(true);
    screen.OnFocus(true);
  }

  WindowHandle hWnd() const override { return screen_ != nullptr ? screen_->window().handle() : 0; }

  void MsgBox(std::string_view text, std::int32_t style, std::string_view title) override {
    SDL_Window* parent = nullptr;
    if (screen_ != nullptr && (SDL_GetWindowFlags(screen_->window().get()) & SDL_WINDOW_SHOWN)) {
      parent = screen_->window().get();
    }
    ShowMessageBox(text, style, title, parent);
  }

  void DoEvents() override {
    Require("DoEvents");
    SDL_Event event;
    bool handled = false;
    // Each event is taken off the queue before its handler runs, so handlers
    // may yield again themselves.
    while (dispatch_ && SDL_PollEvent(&event) != 0) {
      dispatch_->Dispatch(event);
      handled = true;
    }
    if (handled || !dispatch_ || !screen_->InBackground()) return;
    if (SDL_WaitEventTimeout(&event, kIdleWaitMs) != 0) {
      dispatch_->Dispatch(event);
      while (dispatch_ && SDL_PollEvent(&event) != 0) dispatch_->Dispatch(event);
    }
  }

  [[noreturn]] void EndProcess(int status) override {
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    std::fflush(nullptr);
    SDL_Quit();
    std::_Exit(status);
  }

  std::string ProgramFolder() const override {
    return core::ProgramFolderBeside(ExecutableFolder());
  }
  void Randomize() override { random_.SeedFromClock(); }
  float Rnd() override { return random_.Next(); }

  std::shared_ptr<DirectX7> CreateDirectX() override {
    Require("CreateDirectX");
    return std::make_shared<SdlDirectX>(screen_);
  }

 private:
  Screen& Require(const char* operation) {
    if (screen_ == nullptr) {
      throw Failure(operation, status::kNoDisplay,
                    "the window does not exist: call it from the window's events, inside Run");
    }
    return *screen_;
  }

  SdlOptions options_;
  std::shared_ptr<Screen> screen_;
  std::optional<EventDispatch> dispatch_;
  RandomNumbers random_;
};

}  // namespace

std::unique_ptr<WindowServices> CreateSdlPlatform(const SdlOptions& options) {
  return std::make_unique<SdlPlatform>(options);
}

}  // namespace huevane::platform::sdl

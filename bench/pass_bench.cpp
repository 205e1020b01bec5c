// One pass of the frame loop on the real SDL backend: the range step, the
// palette rebuild, the blit and the flip, and the yield. Flip does not wait
// for the refresh here, so the figure is the pass's own cost. It runs on the
// X server in DISPLAY (the upload is part of the cost), or on SDL's dummy
// driver when there is none.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

#include "app/form1.h"
#include "app/offsets.h"
#include "platform/constants.h"
#include "platform/core/clock.h"
#include "platform/sdl/sdl_backend.h"

namespace huevane::bench {
namespace {

using namespace platform;

// The program's start-up without its help box and frame loop, so that the
// benchmark runs the passes.
void StartUp(Form1& form, WindowServices& window) {
  ProgramState& s = form.state();
  s.directX = window.CreateDirectX();
  s.directDraw = s.directX->DirectDrawCreate("");
  window.ShowWindow();
  s.directDraw->SetCooperativeLevel(window.Handle(),
                                    DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX);
  s.directDraw->SetDisplayMode(640, 480, 8, 0, 0);
  s.primaryDesc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  s.primaryDesc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  s.primaryDesc.ddpfPixelFormat.dwFlags = DDPF_PALETTEINDEXED8;
  s.primaryDesc.dwBackBufferCount = 1;
  s.primarySurface = s.directDraw->CreateSurface(s.primaryDesc);
  s.backBuffer = s.primarySurface->GetAttachedSurface({DDSCAPS_BACKBUFFER, 0, 0, 0});
  s.backBuffer->GetSurfaceDesc(s.backBufferDesc);
  form.SetupPalette();
  form.InitSurfaces();
  s.displayReady = true;
}

// The window's events go to the program, except Load, which starts it up
// and then runs the timed passes.
class PassEvents final : public WindowEvents {
 public:
  PassEvents(WindowServices& window, benchmark::State& state, bool changing)
      : window_(window), state_(state), changing_(changing), form_(window, errors_) {}

  void Load() override {
    try {
      StartUp(form_, window_);
      // The start's own events (shown, focus, expose) before the timing.
      for (int i = 0; i < 10; ++i) Pass(false, i);
      // blt absorbs its failures: make sure the passes below draw frames.
      if (!form_.ExModeActive()) {
        state_.SkipWithError("exclusive mode is not held: the passes would draw nothing");
        return;
      }
      Label();
      int pass = 0;
      for (auto _ : state_) Pass(changing_, pass++);
    } catch (const std::exception& failure) {
      state_.SkipWithError(failure.what());
    }
    if (!errors_.str().empty()) state_.SkipWithError(errors_.str().c_str());
  }
  void KeyDown(std::int16_t keyCode, std::int16_t shift) override { form_.KeyDown(keyCode, shift); }
  void Click() override {}  // a stray click must not end the process
  void Paint() override { form_.Paint(); }
  void CloseRequest() override {}

 private:
  // A changing pass is one in which a key moved the red offset, up and down
  // by turns, so every frame differs from the one before.
  void Pass(bool changing, int pass) {
    ProgramState& s = form_.state();
    if (changing) form_.KeyDown(pass % 2 == 0 ? VK_INSERT : VK_DELETE, 0);
    RangeStep(s.redOffset, s.greenOffset, s.blueOffset);
    form_.ModifyPalette(s.redOffset, s.greenOffset, s.blueOffset);
    form_.blt();
    window_.YieldToEvents();
  }

  void Label() {
    // The window covers the desktop.
    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    std::ostringstream label;
    label << SDL_GetCurrentVideoDriver() << " " << desktop.w << "x" << desktop.h;
    state_.SetLabel(label.str());
  }

  WindowServices& window_;
  benchmark::State& state_;
  bool changing_;
  std::ostringstream errors_;
  Form1 form_;
};

void BM_WholePass(benchmark::State& state, bool changing) {
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("DISPLAY") == nullptr) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  // Without the wait for the refresh: the pass's own work is timed.
  auto window = platform::sdl::CreateSdlPlatform(
      {.clock = std::make_shared<platform::core::SystemClock>(false), .invisibleDrivers = true});
  PassEvents events(*window, state, changing);
  window->Run(events);
}
BENCHMARK_CAPTURE(BM_WholePass, changing, true)->UseRealTime();
BENCHMARK_CAPTURE(BM_WholePass, unchanged, false)->UseRealTime();

}  // namespace
}  // namespace huevane::bench

// The program's platform on SDL2: the window, its events and the emulated
// 8-bit screen, under the shared core.
#pragma once

#include <memory>

#include "platform/core/backend.h"
#include "platform/window.h"

namespace huevane::platform::sdl {

struct SdlOptions {
  // The clock that paces frames; the system's when null. Benchmarks give one
  // that does not sleep, tests one of their own.
  std::shared_ptr<core::Clock> clock;
  // SDL_VIDEODRIVER may name SDL's dummy or offscreen driver, which show the
  // window nowhere: for tests. The program refuses them like no display.
  bool invisibleDrivers = false;
};

std::shared_ptr<core::Backend> CreateSdlBackend(const SdlOptions& options = {});

// The one platform object of the process: the core's window services on
// the SDL backend. Its Run starts SDL video and makes the window.
std::unique_ptr<WindowServices> CreateSdlPlatform(const SdlOptions& options = {});

}  // namespace huevane::platform::sdl

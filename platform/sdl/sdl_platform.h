// The window system and drawing API of this program on SDL2.
#pragma once

#include <memory>

#include "platform/window.h"

namespace huevane::platform::sdl {

struct SdlOptions {
  // Flip waits for the display's next refresh. Only benchmarks switch this
  // off, to time a frame's own work without the wait.
  bool paceFlips = true;
};

// The one backend object of the process. Its Run starts SDL video and makes
// the window; CreateDirectX gives the drawing API on that window.
std::unique_ptr<WindowServices> CreateSdlPlatform(const SdlOptions& options = {});

}  // namespace huevane::platform::sdl

// The window system and drawing API of this program on SDL2.
#pragma once

#include <memory>

#include "platform/window.h"

namespace huevane::platform::sdl {

// The one backend object of the process. Its Run starts SDL video and makes
// the window; CreateDirectX gives the drawing API on that window.
std::unique_ptr<WindowServices> CreateSdlPlatform();

}  // namespace huevane::platform::sdl

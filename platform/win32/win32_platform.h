// The Windows backend: the window system and DirectDraw 7 themselves.
#pragma once

#include <memory>

#include "platform/window.h"

namespace huevane::platform::win32 {

// The one backend object of the process. Its CreateDirectX() gives the
// drawing API bound to the same window.
std::unique_ptr<WindowServices> CreateWin32Platform();

}  // namespace huevane::platform::win32

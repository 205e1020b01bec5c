// The program's platform on Windows: the window system and DirectDraw 7
// themselves, under the shared core.
#pragma once

#include <memory>

#include "platform/core/backend.h"
#include "platform/window.h"

namespace huevane::platform::win32 {

std::shared_ptr<core::Backend> CreateWin32Backend();

// The one platform object of the process: the core's window services on
// the Windows backend.
std::unique_ptr<WindowServices> CreateWin32Platform();

}  // namespace huevane::platform::win32

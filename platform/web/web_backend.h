// The program's platform in a web browser: the page with its canvas, the
// page's events and the emulated 8-bit screen, under the shared core.
#pragma once

#include <memory>

#include "platform/core/backend.h"
#include "platform/window.h"

namespace huevane::platform::web {

std::shared_ptr<core::Backend> CreateWebBackend();

// The one platform object of the page: the core's window services on the
// web backend.
std::unique_ptr<WindowServices> CreateWebPlatform();

}  // namespace huevane::platform::web

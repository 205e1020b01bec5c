// The program's window services on a backend.
#pragma once

#include <memory>

#include "platform/core/backend.h"
#include "platform/window.h"

namespace huevane::platform::core {

// The one platform object of the process. Its Run makes the window through
// the backend and raises Load; whatever escapes Load (a failure the program
// did not handle, a request it never makes) ends the run with one line and
// status 1.
std::unique_ptr<WindowServices> CreateWindowServices(std::shared_ptr<Backend> backend);

}  // namespace huevane::platform::core

// The drawing API's objects on a backend's screen.
#pragma once

#include <memory>

#include "platform/core/session.h"
#include "platform/directdraw.h"

namespace huevane::platform::core {

// The root object; its DirectDrawCreate makes a screen through the backend.
std::shared_ptr<DirectX7> MakeDirectX(std::shared_ptr<Session> session);

}  // namespace huevane::platform::core

// The drawing API on DirectDraw 7 itself.
#pragma once

#include <memory>

#include "platform/directdraw.h"
#include "platform/win32/backend_state.h"

namespace huevane::platform::win32 {

std::shared_ptr<DirectX7> MakeDirectX(std::shared_ptr<BackendState> backend);

}  // namespace huevane::platform::win32

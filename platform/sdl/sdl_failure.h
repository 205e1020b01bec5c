// Failures of SDL calls, with SDL's own explanation.
#pragma once

#include <SDL2/SDL_error.h>

#include <cstdint>
#include <string>

#include "platform/failure.h"

namespace huevane::platform::sdl {

[[noreturn]] inline void ThrowSdlFailure(const std::string& operation, std::int32_t status) {
  const char* reason = SDL_GetError();
  throw Failure(operation, status, reason != nullptr && *reason != '\0' ? reason : "unknown error");
}

}  // namespace huevane::platform::sdl

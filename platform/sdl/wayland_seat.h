// A Wayland compositor without a seat: SDL 2.26 crashes starting on one
// (weston's headless backend, say), so the backend asks first.
#pragma once

#include <optional>
#include <string>

namespace huevane::platform::sdl {

// Why the Wayland compositor that WAYLAND_DISPLAY names cannot take the
// program: it offers no seat (no keyboard, no pointer). nullopt when it has
// one, or when it cannot be reached (SDL then says why itself).
std::optional<std::string> WaylandWithoutSeat();

}  // namespace huevane::platform::sdl

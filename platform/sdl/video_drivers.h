// Which of SDL's video drivers may show the program's window.
#pragma once

#include <string>
#include <vector>

namespace huevane::platform::sdl {

// The drivers to try, in SDL's order, when the user has not chosen one: only
// those that put a window on a screen (SDL would otherwise settle for its
// invisible offscreen driver when there is no display), and Wayland only
// where a Wayland session can exist (libwayland complains on stderr
// otherwise).
std::vector<std::string> ScreenDrivers(const std::vector<std::string>& available,
                                       bool waylandRuntime);

}  // namespace huevane::platform::sdl

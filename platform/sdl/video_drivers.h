// Which of SDL's video drivers may show the program's window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace huevane::platform::sdl {

// Whether a driver puts windows on a screen: SDL's dummy, offscreen and evdev
// drivers show them nowhere.
bool ShowsWindows(std::string_view driver);

// The drivers to try, in SDL's order, when the user has not chosen one: only
// those that put a window on a screen (SDL would otherwise settle for its
// invisible offscreen driver when there is no display), and Wayland only
// where a Wayland session can exist (libwayland complains on stderr
// otherwise).
std::vector<std::string> ScreenDrivers(const std::vector<std::string>& available,
                                       bool waylandRuntime);

// Why the window cannot be shown, for the one line a failed start prints:
// the display that was looked for (DISPLAY, and WAYLAND_DISPLAY where set;
// null for unset), then what the drivers said.
std::string NoScreenReason(const char* display, const char* waylandDisplay,
                           const std::string& driverReasons);

}  // namespace huevane::platform::sdl

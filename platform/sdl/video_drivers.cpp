/*
 * Sorts SDL's video driver names by whether they can show a window, and words the message for when
 * none can. The functions work on their arguments alone and read no environment themselves.
 */
#include "platform/sdl/video_drivers.h"

#include <cctype>

namespace huevane::platform::sdl {

// Case does not matter, and a name outside the three listed counts as showing windows.
bool ShowsWindows(std::string_view driver) {
  std::string lower(driver);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower != "offscreen" && lower != "dummy" && lower != "evdev";
}

std::vector<std::string> ScreenDrivers(const std::vector<std::string>& available,
                                       bool waylandRuntime) {
  std::vector<std::string> out;
  for (const auto& name : available) {
    if (!ShowsWindows(name)) continue;
    if (name == "wayland" && !waylandRuntime) continue;
    out.push_back(name);
  }
  return out;
}

std::string NoScreenReason(const char* display, const char* waylandDisplay,
                           const std::string& driverReasons) {
  std::string reason = "no display to show the window on (";
  // An empty variable is reported as unset.
  reason += display != nullptr && *display != '\0' ? "DISPLAY=" + std::string(display)
                                                   : std::string("DISPLAY is not set");
  if (waylandDisplay != nullptr && *waylandDisplay != '\0') {
    reason += ", WAYLAND_DISPLAY=" + std::string(waylandDisplay);
  }
  reason += ")";
  if (!driverReasons.empty()) reason += ": " + driverReasons;
  return reason;
}

}  // namespace huevane::platform::sdl

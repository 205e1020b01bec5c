#include "platform/sdl/video_drivers.h"

namespace huevane::platform::sdl {

std::vector<std::string> ScreenDrivers(const std::vector<std::string>& available,
                                       bool waylandRuntime) {
  std::vector<std::string> out;
  for (const auto& name : available) {
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    if (name == "wayland" && !waylandRuntime) continue;
    out.push_back(name);
  }
  return out;
}

std::string NoScreenReason(const char* display, const char* waylandDisplay,
                           const std::string& driverReasons) {
  std::string reason = "no display to show the window on (";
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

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

}  // namespace huevane::platform::sdl

// A display mode in words, for the failure line of a mode the display
// refused: the status alone ("DDERR_UNSUPPORTED") does not say which mode.
#pragma once

#include <cstdint>
#include <string>

namespace huevane::platform::win32 {

// "640x480 at 8 bits per pixel"; a refresh rate of 0 is the display's own
// and goes unsaid, any other is added (", 75 Hz").
std::string ModeText(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                     std::uint32_t refreshRate);

}  // namespace huevane::platform::win32

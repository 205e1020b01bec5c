/*
 * Builds the text for a display mode from its numbers, adding the refresh rate only when one was
 * asked for, as in "640x480 at 8 bits per pixel, 75 Hz".
 */
#include "platform/win32/mode_text.h"

namespace huevane::platform::win32 {

std::string ModeText(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                     std::uint32_t refreshRate) {
  std::string text = std::to_string(width) + "x" + std::to_string(height) + " at " +
                     std::to_string(bitsPerPixel) + " bits per pixel";
  if (refreshRate != 0) text += ", " + std::to_string(refreshRate) + " Hz";
  return text;
}

}  // namespace huevane::platform::win32

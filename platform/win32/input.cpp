/*
 * Packs three held-key flags into one 16-bit word by OR-ing in one mask per held key.
 */
#include "platform/win32/input.h"

#include "platform/constants.h"

namespace huevane::platform::win32 {

std::int16_t ShiftState(bool shift, bool ctrl, bool alt) {
  return static_cast<std::int16_t>((shift ? kShiftMask : 0) | (ctrl ? kCtrlMask : 0) |
                                   (alt ? kAltMask : 0));
}

}  // namespace huevane::platform::win32

// The shift state passed with a key press. Free of the Windows headers, and
// of the program's constants, whose names those headers take as macros.
#pragma once

#include <cstdint>

namespace huevane::platform::win32 {

// The program's shift-state bits: Shift 1, Ctrl 2, Alt 4.
inline std::int16_t ShiftState(bool shift, bool ctrl, bool alt) {
  return static_cast<std::int16_t>((shift ? 1 : 0) | (ctrl ? 2 : 0) | (alt ? 4 : 0));
}

}  // namespace huevane::platform::win32

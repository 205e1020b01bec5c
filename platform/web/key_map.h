// Browser key presses as the Windows virtual-key codes and shift state the
// program's key handler expects.
#pragma once

#include <cstdint>
#include <string_view>

namespace huevane::platform::web {

// The virtual-key code of a key, 0 for a key Windows has no code for. `key`
// is the KeyboardEvent's key (what the key means now: it follows the layout,
// and on the keypad it follows NumLock, so Numpad9 without NumLock is
// "PageUp" as on Windows); `code` is its physical position, the fallback
// for keys whose meaning has no code of its own.
std::int16_t VirtualKey(std::string_view code, std::string_view key);

// kShiftMask, kCtrlMask and kAltMask from the event's modifier flags.
std::int16_t ShiftState(bool shift, bool ctrl, bool alt);

}  // namespace huevane::platform::web

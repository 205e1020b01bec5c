// SDL key presses as the Windows virtual-key codes and shift state the
// program's key handler expects.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <cstdint>

namespace huevane::platform::sdl {

// The virtual-key code of a key, 0 for a key Windows has no code for.
// Letters and digits follow the keyboard layout (the key's symbol) and fall
// back to the key's position; the keypad follows NumLock as Windows does
// (NumLock off: its 9 is Page Up).
std::int16_t VirtualKey(SDL_Scancode scancode, SDL_Keycode key, bool numLock);

// kShiftMask, kCtrlMask and kAltMask from SDL's modifier state.
std::int16_t ShiftState(std::uint16_t modifiers);

}  // namespace huevane::platform::sdl

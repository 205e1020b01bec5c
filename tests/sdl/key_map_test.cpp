/*
 * Checks the translation of SDL keys into Windows virtual-key codes and of SDL modifier flags into
 * the Shift, Ctrl and Alt mask. One table feeds a single loop over VirtualKey, and ShiftState is
 * checked apart from it. The keys, modifiers and NumLock setting are all passed as arguments, so
 * these tests need neither a window nor events.
 */
#include "platform/sdl/key_map.h"

#include <gtest/gtest.h>

#include "platform/constants.h"

namespace huevane::platform::sdl {
namespace {

// One key press and the code it must give. Scancode and keycode are both needed because either can
// decide: the scancode is the key's position, the keycode what the layout types there. Scancode A
// with keycode q gives 81, the letter Q, while the same scancode with the Cyrillic 0x0444 falls
// back on the position and gives 65. The digit row does likewise: an ampersand on the 1 key gives
// 49.
struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  SDL_Keycode key;
  // Decides between two codes for the keypad digits and point: keypad 9 is 105 with it on and 33,
  // Page Up, with it off. Keypad Enter is 13 either way.
  bool numLock;
  // Letters and digits have the code of their upper-case ASCII character, so SDLK_a, which is 97,
  // must become 65. Modifier keys give the code that does not tell left from right, such as 16 for
  // left Shift. 0 means the key has no code.
  std::int16_t expected;
};

// The program's own keys first, then the rest of the keyboard as Windows
// reports it.
const KeyCase kKeys[] = {
    {"Page Up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, false, 33},
    {"Page Down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, false, 34},
    {"End", SDL_SCANCODE_END, SDLK_END, false, 35},
    {"Home", SDL_SCANCODE_HOME, SDLK_HOME, false, 36},
    {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, false, 45},
    {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, false, 46},
    {"Up", SDL_SCANCODE_UP, SDLK_UP, false, 38},
    {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, false, 40},
    {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, false, 37},
    {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, false, 39},
    {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, false, 13},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, true, 13},
    {"keypad Enter, NumLock off", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, false, 13},
    {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false, 27},
    {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, false, 32},
    {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, false, 9},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, false, 8},
    {"A", SDL_SCANCODE_A, SDLK_a, false, 65},
    {"Z", SDL_SCANCODE_Z, SDLK_z, false, 90},
    {"0", SDL_SCANCODE_0, SDLK_0, false, 48},
    {"9", SDL_SCANCODE_9, SDLK_9, false, 57},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, false, 112},
    {"F12", SDL_SCANCODE_F12, SDLK_F12, false, 123},
    {"F13", SDL_SCANCODE_F13, SDLK_F13, false, 124},
    {"F24", SDL_SCANCODE_F24, SDLK_F24, false, 135},
    {"left Shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, false, 16},
    {"right Ctrl", SDL_SCANCODE_RCTRL, SDLK_RCTRL, false, 17},
    {"left Alt", SDL_SCANCODE_LALT, SDLK_LALT, false, 18},
    {"Caps Lock", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, false, 20},
    {"Num Lock", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, false, 144},
    {"Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, false, 19},
    {"semicolon", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, false, 186},
    {"minus", SDL_SCANCODE_MINUS, SDLK_MINUS, false, 189},
    {"apostrophe", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, false, 222},
    // The keypad with NumLock off gives the navigation keys printed on it.
    {"keypad 9, NumLock off", SDL_SCANCODE_KP_9, SDLK_KP_9, false, 33},
    {"keypad 3, NumLock off", SDL_SCANCODE_KP_3, SDLK_KP_3, false, 34},
    {"keypad 1, NumLock off", SDL_SCANCODE_KP_1, SDLK_KP_1, false, 35},
    {"keypad 7, NumLock off", SDL_SCANCODE_KP_7, SDLK_KP_7, false, 36},
    {"keypad 8, NumLock off", SDL_SCANCODE_KP_8, SDLK_KP_8, false, 38},
    {"keypad 2, NumLock off", SDL_SCANCODE_KP_2, SDLK_KP_2, false, 40},
    {"keypad 4, NumLock off", SDL_SCANCODE_KP_4, SDLK_KP_4, false, 37},
    {"keypad 6, NumLock off", SDL_SCANCODE_KP_6, SDLK_KP_6, false, 39},
    {"keypad 5, NumLock off", SDL_SCANCODE_KP_5, SDLK_KP_5, false, 12},
    {"keypad 0, NumLock off", SDL_SCANCODE_KP_0, SDLK_KP_0, false, 45},
    {"keypad point, NumLock off", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, false, 46},
    // With NumLock on, the keypad's own codes.
    {"keypad 0", SDL_SCANCODE_KP_0, SDLK_KP_0, true, 96},
    {"keypad 9", SDL_SCANCODE_KP_9, SDLK_KP_9, true, 105},
    {"keypad point", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, true, 110},
    {"keypad slash", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, false, 111},
    {"keypad star", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, true, 106},
    {"keypad minus", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, true, 109},
    {"keypad plus", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, false, 107},
    // Letters follow the layout: the key where a QWERTY A sits types Q on AZERTY.
    {"AZERTY Q", SDL_SCANCODE_A, SDLK_q, false, 81},
    // A layout without Latin letters still gets the key's position.
    {"Cyrillic layout on the A key", SDL_SCANCODE_A, 0x0444, false, 65},
    {"AZERTY digit row", SDL_SCANCODE_1, SDLK_AMPERSAND, false, 49},
    // Keys Windows has no code for raise nothing.
    {"unknown", SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, false, 0},
    {"keypad equals", SDL_SCANCODE_KP_EQUALS, SDLK_KP_EQUALS, false, 0},
};

TEST(VirtualKey, WindowsCodesForTheKeyboard) {
  for (const auto& k : kKeys) {
    // EXPECT lets the loop go on after a mismatch, so one run shows every wrong row; the name
    // tells which row failed, since they all share this line.
    EXPECT_EQ(VirtualKey(k.scancode, k.key, k.numLock), k.expected) << k.name;
  }
}

// SDL has separate flags for the left and right key, and both must fold into one mask bit. The
// last check wants exactly 0, so flags outside Shift, Ctrl and Alt must be dropped and not passed
// through.
TEST(ShiftState, ShiftCtrlAltBitsFromEitherSide) {
  EXPECT_EQ(ShiftState(KMOD_NONE), 0);
  EXPECT_EQ(ShiftState(KMOD_LSHIFT), kShiftMask);
  EXPECT_EQ(ShiftState(KMOD_RSHIFT), kShiftMask);
  EXPECT_EQ(ShiftState(KMOD_RCTRL), kCtrlMask);
  EXPECT_EQ(ShiftState(KMOD_LALT), kAltMask);
  // Mixes sides on purpose: the three bits must combine whichever side each comes from.
  EXPECT_EQ(ShiftState(KMOD_LSHIFT | KMOD_RCTRL | KMOD_RALT), kShiftMask | kCtrlMask | kAltMask);
  // Lock keys and the Windows key are not part of the shift state.
  EXPECT_EQ(ShiftState(KMOD_NUM | KMOD_CAPS | KMOD_GUI), 0);
}

}  // namespace
}  // namespace huevane::platform::sdl

/*
 * Translates SDL keys and modifiers into Windows virtual-key codes and shift masks. VirtualKey
 * tries three sources in turn: the keypad's digits and point, which depend on NumLock, then the
 * letter or digit the layout gives the key, and last the key's physical position. A key that none
 * of them covers yields 0, which callers must treat as no key.
 */
#include "platform/sdl/key_map.h"

#include "platform/constants.h"

namespace huevane::platform::sdl {
namespace {

// Windows codes that constants.h does not name.
constexpr std::int16_t kClear = 12, kPause = 19, kCapsLock = 20, kPrintScreen = 44;
constexpr std::int16_t kLeftWin = 91, kRightWin = 92, kApps = 93;
// kNumpad0 is the base for ten consecutive codes, 96 to 105, reached through Offset.
constexpr std::int16_t kNumpad0 = 96, kMultiply = 106, kAdd = 107, kSubtract = 109;
constexpr std::int16_t kDecimal = 110, kDivide = 111, kF1 = 112, kF13 = 124;
constexpr std::int16_t kNumLock = 144, kScrollLock = 145;
constexpr std::int16_t kVolumeMute = 173, kVolumeDown = 174, kVolumeUp = 175;
constexpr std::int16_t kMediaNext = 176, kMediaPrevious = 177, kMediaStop = 178, kMediaPlay = 179;
constexpr std::int16_t kOem1 = 186, kOemPlus = 187, kOemComma = 188, kOemMinus = 189;
constexpr std::int16_t kOemPeriod = 190, kOem2 = 191, kOem3 = 192, kOem4 = 219, kOem5 = 220;
constexpr std::int16_t kOem6 = 221, kOem7 = 222, kOem102 = 226;

// The sum is an int, so the cast narrows it back; the callers' range checks keep steps small.
std::int16_t Offset(std::int16_t base, int steps) {
  return static_cast<std::int16_t>(base + steps);
}

// With NumLock off the keypad's digits are the navigation keys printed on
// them, exactly as Windows reports them.
std::int16_t KeypadKey(SDL_Scancode scancode, bool numLock) {
  // The point goes first because the digit arithmetic below holds only for the ten digit keys.
  if (scancode == SDL_SCANCODE_KP_PERIOD) return numLock ? kDecimal : VK_DELETE;
  // SDL numbers the keypad 1 to 9 and then 0, so KP_7 gives 7 by subtraction, but KP_0 would give
  // 10 and overrun kNavigation.
  const int digit = scancode == SDL_SCANCODE_KP_0 ? 0 : scancode - SDL_SCANCODE_KP_1 + 1;
  if (numLock) return Offset(kNumpad0, digit);
  // Indexed by digit, so the order matters: 7 is VK_HOME, 1 is VK_END, and 5, which has no arrow,
  // is kClear.
  static constexpr std::int16_t kNavigation[10] = {VK_INSERT, VK_END,   VK_DOWN, VK_NEXT, VK_LEFT,
                                                   kClear,    VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};
  return kNavigation[digit];
}

// KP_0 is the upper bound because it follows KP_9 in SDL's numbering.
bool IsKeypadDigitOrPoint(SDL_Scancode s) {
  return (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_0) || s == SDL_SCANCODE_KP_PERIOD;
}

// Names a key by where it sits, in terms of the US layout. Ranges that run in step on both sides
// are offset from their first code; the rest are listed singly.
std::int16_t ByPosition(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return Offset('A', s - SDL_SCANCODE_A);
  // Stops at 9 because SDL places 0 after it, while '0' comes before '1'; the switch handles 0.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return Offset('1', s - SDL_SCANCODE_1);
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return Offset(kF1, s - SDL_SCANCODE_F1);
  // A range of its own: SDL's F13 does not directly follow F12, though the Windows codes run on
  // from 123 to 124.
  if (s >= SDL_SCANCODE_F13 && s <= SDL_SCANCODE_F24) return Offset(kF13, s - SDL_SCANCODE_F13);
  switch (s) {
    case SDL_SCANCODE_0:
      return '0';
    case SDL_SCANCODE_RETURN:
      return VK_RETURN;
    // Both Enter keys share one code, so a handler cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER:
      return VK_RETURN;
    case SDL_SCANCODE_ESCAPE:
      return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE:
      return VK_BACK;
    case SDL_SCANCODE_TAB:
      return VK_TAB;
    case SDL_SCANCODE_SPACE:
      return VK_SPACE;
    case SDL_SCANCODE_PAGEUP:
      return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN:
      return VK_NEXT;
    case SDL_SCANCODE_END:
      return VK_END;
    case SDL_SCANCODE_HOME:
      return VK_HOME;
    case SDL_SCANCODE_LEFT:
      return VK_LEFT;
    case SDL_SCANCODE_UP:
      return VK_UP;
    case SDL_SCANCODE_RIGHT:
      return VK_RIGHT;
    case SDL_SCANCODE_DOWN:
      return VK_DOWN;
    case SDL_SCANCODE_INSERT:
      return VK_INSERT;
    case SDL_SCANCODE_DELETE:
      return VK_DELETE;
    // Left and right Shift, Ctrl and Alt each fold into one code; the two Windows keys stay
    // distinct.
    case SDL_SCANCODE_LSHIFT:
      return VK_SHIFT;
    case SDL_SCANCODE_RSHIFT:
      return VK_SHIFT;
    case SDL_SCANCODE_LCTRL:
      return VK_CONTROL;
    case SDL_SCANCODE_RCTRL:
      return VK_CONTROL;
    case SDL_SCANCODE_LALT:
      return VK_MENU;
    case SDL_SCANCODE_RALT:
      return VK_MENU;
    case SDL_SCANCODE_LGUI:
      return kLeftWin;
    case SDL_SCANCODE_RGUI:
      return kRightWin;
    case SDL_SCANCODE_APPLICATION:
      return kApps;
    case SDL_SCANCODE_PAUSE:
      return kPause;
    case SDL_SCANCODE_CAPSLOCK:
      return kCapsLock;
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return kNumLock;
    case SDL_SCANCODE_SCROLLLOCK:
      return kScrollLock;
    case SDL_SCANCODE_PRINTSCREEN:
      return kPrintScreen;
    case SDL_SCANCODE_KP_DIVIDE:
      return kDivide;
    case SDL_SCANCODE_KP_MULTIPLY:
      return kMultiply;
    case SDL_SCANCODE_KP_MINUS:
      return kSubtract;
    case SDL_SCANCODE_KP_PLUS:
      return kAdd;
    // Punctuation is reached only when the layout gives the key no letter or digit, and it then
    // keeps the code of its US position.
    case SDL_SCANCODE_SEMICOLON:
      return kOem1;
    case SDL_SCANCODE_EQUALS:
      return kOemPlus;
    case SDL_SCANCODE_COMMA:
      return kOemComma;
    case SDL_SCANCODE_MINUS:
      return kOemMinus;
    case SDL_SCANCODE_PERIOD:
      return kOemPeriod;
    case SDL_SCANCODE_SLASH:
      return kOem2;
    case SDL_SCANCODE_GRAVE:
      return kOem3;
    case SDL_SCANCODE_LEFTBRACKET:
      return kOem4;
    case SDL_SCANCODE_BACKSLASH:
      return kOem5;
    case SDL_SCANCODE_RIGHTBRACKET:
      return kOem6;
    case SDL_SCANCODE_APOSTROPHE:
      return kOem7;
    case SDL_SCANCODE_NONUSBACKSLASH:
      return kOem102;
    case SDL_SCANCODE_MUTE:
      return kVolumeMute;
    case SDL_SCANCODE_VOLUMEDOWN:
      return kVolumeDown;
    case SDL_SCANCODE_VOLUMEUP:
      return kVolumeUp;
    case SDL_SCANCODE_AUDIONEXT:
      return kMediaNext;
    case SDL_SCANCODE_AUDIOPREV:
      return kMediaPrevious;
    case SDL_SCANCODE_AUDIOSTOP:
      return kMediaStop;
    case SDL_SCANCODE_AUDIOPLAY:
      return kMediaPlay;
    default:
      return 0;
  }
}

}  // namespace

// The order decides the result. On a French layout the key in the US Q position produces a, so it
// returns 'A' before its position is considered. The key in the US 1 position produces an
// ampersand there, passes both symbol tests and gets '1' from ByPosition.
std::int16_t VirtualKey(SDL_Scancode scancode, SDL_Keycode key, bool numLock) {
  if (IsKeypadDigitOrPoint(scancode)) return KeypadKey(scancode, numLock);
  // SDL key codes for letters are lower case, while the Windows codes are the capitals.
  if (key >= SDLK_a && key <= SDLK_z) return Offset('A', key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return Offset('0', key - SDLK_0);
  return ByPosition(scancode);
}

// Each KMOD mask covers the left and right key, so either sets the bit, and held modifiers
// combine. Lock keys in modifiers are ignored.
std::int16_t ShiftState(std::uint16_t modifiers) {
  int state = 0;
  if ((modifiers & KMOD_SHIFT) != 0) state |= kShiftMask;
  if ((modifiers & KMOD_CTRL) != 0) state |= kCtrlMask;
  if ((modifiers & KMOD_ALT) != 0) state |= kAltMask;
  return static_cast<std::int16_t>(state);
}

}  // namespace huevane::platform::sdl

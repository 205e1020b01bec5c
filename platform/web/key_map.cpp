#include "platform/web/key_map.h"

#include <array>
#include <utility>

#include "platform/constants.h"

namespace huevane::platform::web {
namespace {

// Windows codes that constants.h does not name.
constexpr std::int16_t kClear = 12, kPause = 19, kCapsLock = 20, kPrintScreen = 44;
constexpr std::int16_t kLeftWin = 91, kRightWin = 92, kApps = 93;
constexpr std::int16_t kNumpad0 = 96, kMultiply = 106, kAdd = 107, kSubtract = 109;
constexpr std::int16_t kDecimal = 110, kDivide = 111, kF1 = 112;
constexpr std::int16_t kNumLock = 144, kScrollLock = 145;

using Name = std::pair<std::string_view, std::int16_t>;

// Keys known by what they mean.
constexpr std::array<Name, 26> kNamedKeys{{
    {"Enter", VK_RETURN},
    {"Escape", VK_ESCAPE},
    {"Tab", VK_TAB},
    {"Backspace", VK_BACK},
    {" ", VK_SPACE},
    {"PageUp", VK_PRIOR},
    {"PageDown", VK_NEXT},
    {"End", VK_END},
    {"Home", VK_HOME},
    {"ArrowLeft", VK_LEFT},
    {"ArrowUp", VK_UP},
    {"ArrowRight", VK_RIGHT},
    {"ArrowDown", VK_DOWN},
    {"Insert", VK_INSERT},
    {"Delete", VK_DELETE},
    {"Shift", VK_SHIFT},
    {"Control", VK_CONTROL},
    {"Alt", VK_MENU},
    {"AltGraph", VK_MENU},
    {"Pause", kPause},
    {"CapsLock", kCapsLock},
    {"Clear", kClear},
    {"PrintScreen", kPrintScreen},
    {"ContextMenu", kApps},
    {"NumLock", kNumLock},
    {"ScrollLock", kScrollLock},
}};

// Keys known by where they are: the keypad's operators, the Windows keys,
// and the punctuation keys, whose meaning changes with the layout but whose
// Windows codes (the OEM ones) are those of the US layout's positions.
constexpr std::array<Name, 20> kPlacedKeys{{
    {"NumpadMultiply", kMultiply},
    {"NumpadAdd", kAdd},
    {"NumpadSubtract", kSubtract},
    {"NumpadDecimal", kDecimal},
    {"NumpadDivide", kDivide},
    {"MetaLeft", kLeftWin},
    {"MetaRight", kRightWin},
    {"OSLeft", kLeftWin},
    {"OSRight", kRightWin},
    {"Semicolon", 186},
    {"Equal", 187},
    {"Comma", 188},
    {"Minus", 189},
    {"Period", 190},
    {"Slash", 191},
    {"Backquote", 192},
    {"BracketLeft", 219},
    {"Backslash", 220},
    {"BracketRight", 221},
    {"Quote", 222},
}};

std::int16_t Find(const auto& table, std::string_view name) {
  for (const auto& [n, code] : table) {
    if (n == name) return code;
  }
  return 0;
}

std::int16_t Offset(std::int16_t base, int steps) {
  return static_cast<std::int16_t>(base + steps);
}

// "F1" to "F24".
std::int16_t FunctionKey(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int n = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 24 ? Offset(kF1, n - 1) : 0;
}

// One character, a letter or digit of the US layout: its own code, as
// Windows gives letters and digits.
std::int16_t Character(std::string_view key) {
  if (key.size() != 1) return 0;
  const char c = key[0];
  if (c >= 'a' && c <= 'z') return Offset('A', c - 'a');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  return 0;
}

// "KeyQ", "Digit4", "Numpad7": the letter, digit or keypad digit there.
std::int16_t ByPosition(std::string_view code) {
  constexpr std::string_view kKey = "Key", kDigit = "Digit", kNumpad = "Numpad";
  const auto tail = [](std::string_view c, std::string_view prefix) -> int {
    if (c.size() != prefix.size() + 1 || !c.starts_with(prefix)) return -1;
    return c.back();
  };
  if (const int c = tail(code, kKey); c >= 'A' && c <= 'Z') return static_cast<std::int16_t>(c);
  if (const int c = tail(code, kDigit); c >= '0' && c <= '9') return static_cast<std::int16_t>(c);
  if (const int c = tail(code, kNumpad); c >= '0' && c <= '9') return Offset(kNumpad0, c - '0');
  return Find(kPlacedKeys, code);
}

}  // namespace

std::int16_t VirtualKey(std::string_view code, std::string_view key) {
  // The keypad's digits with NumLock on mean their digits: keypad codes.
  if (code.starts_with("Numpad") && Character(key) >= '0' && Character(key) <= '9') {
    return ByPosition(code);
  }
  if (const std::int16_t named = Find(kNamedKeys, key)) return named;
  if (const std::int16_t function = FunctionKey(key)) return function;
  if (const std::int16_t character = Character(key)) return character;
  return ByPosition(code);
}

std::int16_t ShiftState(bool shift, bool ctrl, bool alt) {
  return static_cast<std::int16_t>((shift ? kShiftMask : 0) | (ctrl ? kCtrlMask : 0) |
                                   (alt ? kAltMask : 0));
}

}  // namespace huevane::platform::web

#include "platform/web/key_map.h"

#include <gtest/gtest.h>

#include "platform/constants.h"

namespace huevane::platform::web {
namespace {

TEST(VirtualKey, TheBrowsersKeysAsWindowsCodes) {
  struct Case {
    const char* code;
    const char* key;
    int expected;
  };
  const Case cases[] = {
      // The program's keys.
      {"Insert", "Insert", 45},
      {"Delete", "Delete", 46},
      {"Home", "Home", 36},
      {"End", "End", 35},
      {"PageUp", "PageUp", 33},
      {"PageDown", "PageDown", 34},
      {"ArrowUp", "ArrowUp", 38},
      {"ArrowDown", "ArrowDown", 40},
      {"Enter", "Enter", 13},
      {"NumpadEnter", "Enter", 13},
      {"Escape", "Escape", 27},
      // The keypad follows NumLock: off, its keys are the navigation keys
      // printed on them; on, its digits.
      {"Numpad9", "PageUp", 33},
      {"Numpad0", "Insert", 45},
      {"NumpadDecimal", "Delete", 46},
      {"Numpad9", "9", 105},
      {"Numpad0", "0", 96},
      {"NumpadDecimal", ".", 110},
      {"NumpadAdd", "+", 107},
      // Letters follow the layout (a German Z sits where the US Y is);
      // shifted digits and other characters fall back to the key's place.
      {"KeyY", "z", 'Z'},
      {"KeyA", "A", 'A'},
      {"Digit1", "!", '1'},
      {"KeyQ", "\xC3\xA6", 'Q'},  // "æ"
      {"Semicolon", "\xC3\xB6", 186},
      {"Space", " ", 32},
      {"F1", "F1", 112},
      {"F24", "F24", 135},
      {"ShiftLeft", "Shift", 16},
      {"ControlRight", "Control", 17},
      {"AltLeft", "Alt", 18},
      {"MetaLeft", "Meta", 91},
      // Nothing Windows has a code for.
      {"", "Unidentified", 0},
      {"Fn", "Fn", 0},
      {"F25", "F25", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKey(c.code, c.key), c.expected) << c.code << " / " << c.key;
  }
}

TEST(ShiftState, EachModifierItsBit) {
  EXPECT_EQ(ShiftState(false, false, false), 0);
  EXPECT_EQ(ShiftState(true, false, false), kShiftMask);
  EXPECT_EQ(ShiftState(false, true, false), kCtrlMask);
  EXPECT_EQ(ShiftState(false, false, true), kAltMask);
  EXPECT_EQ(ShiftState(true, true, true), kShiftMask | kCtrlMask | kAltMask);
}

}  // namespace
}  // namespace huevane::platform::web

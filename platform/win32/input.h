// How window messages become the program's key and click events. Kept free
// of the Windows headers so the rules are tested as plain functions.
#pragma once

#include <cstdint>

namespace huevane::platform::win32 {

// The shift-state bits passed with a key press (Shift 1, Ctrl 2, Alt 4).
std::int16_t ShiftState(bool shift, bool ctrl, bool alt);

// A click is a left-button press followed by its release over the window.
// A press whose release lands elsewhere, or whose capture the system took
// away, is no click.
class ClickTracker {
 public:
  void Press() { pressed_ = true; }
  void Cancel() { pressed_ = false; }
  // True when this release completes a click.
  bool Release(bool overWindow) {
    const bool click = pressed_ && overWindow;
    pressed_ = false;
    return click;
  }

 private:
  bool pressed_ = false;
};

}  // namespace huevane::platform::win32

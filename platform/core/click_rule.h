// A click is a press of the left button followed by its release over the
// window. A press whose release lands elsewhere, or that the window system
// cancels (it took the pointer away), is no click; other buttons do nothing.
#pragma once

namespace huevane::platform::core {

class ClickRule {
 public:
  static constexpr int kLeftButton = 1;

  void Press(int button) {
    if (button == kLeftButton) pressed_ = true;
  }
  // True when this release completes a click.
  bool Release(int button, bool overWindow) {
    if (button != kLeftButton) return false;
    const bool click = pressed_ && overWindow;
    pressed_ = false;
    return click;
  }
  void Cancel() { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace huevane::platform::core

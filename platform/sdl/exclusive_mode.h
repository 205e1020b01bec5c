// Whether the program holds exclusive mode, and the latch that makes every
// loss visible to TestCooperativeLevel.
#pragma once

#include <cstdint>

namespace huevane::platform::sdl {

class ExclusiveMode {
 public:
  enum class Change { kNone, kLost, kRegained };

  // The cooperative level asks for exclusive full-screen use.
  Change SetRequested(bool requested) { return Set(requested_, requested); }
  Change SetShown(bool shown) { return Set(shown_, shown); }
  Change SetFocused(bool focused) { return Set(focused_, focused); }
  Change SetMinimised(bool minimised) { return Set(minimised_, minimised); }

  // Held while asked for and the window is shown, focused and not minimised.
  bool held() const { return requested_ && shown_ && focused_ && !minimised_; }
  bool requested() const { return requested_; }
  bool focused() const { return focused_; }
  bool minimised() const { return minimised_; }

  // TestCooperativeLevel's answer: DD_OK while held, kNoExclusiveMode
  // otherwise, and kNoExclusiveMode once after every loss even if the mode
  // came back in between.
  std::int32_t Test();
  // The surfaces were restored: an unreported loss is dealt with.
  void ClearLoss() { lossUnreported_ = false; }

 private:
  Change Set(bool& field, bool value);

  bool requested_ = false;
  bool shown_ = false;
  bool focused_ = false;
  bool minimised_ = false;
  bool lossUnreported_ = false;
};

}  // namespace huevane::platform::sdl

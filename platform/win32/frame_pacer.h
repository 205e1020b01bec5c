// Paces presentation when the display does not: flips under Wine on a
// virtual X server return at once, and an unpaced frame loop burns a core.
#pragma once

#include <cstdint>

namespace huevane::platform::win32 {

// Frame slots on a fixed grid of absolute deadlines, so the rate does not
// drift with the time each frame takes. Times are in microseconds.
class FramePacer {
 public:
  explicit FramePacer(std::int64_t periodMicros = 1'000'000 / 60) : period_(periodMicros) {}

  // A refresh rate of 0 (unknown) or an absurd one keeps 60 Hz.
  void SetRefreshRate(std::uint32_t hertz);
  std::int64_t period() const { return period_; }

  // How long to wait, from now, before this frame's slot; books the next.
  // A caller more than a frame late starts a new grid instead of catching
  // up with a burst of unpaced frames.
  std::int64_t Delay(std::int64_t nowMicros);

 private:
  std::int64_t period_;
  std::int64_t next_ = 0;
  bool started_ = false;
};

}  // namespace huevane::platform::win32

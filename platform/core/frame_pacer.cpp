/*
 * Hands out frame deadlines one period apart.
 */
#include "platform/core/frame_pacer.h"

namespace huevane::platform::core {

void FramePacer::SetRefreshRate(int hertz) {
  if (hertz < 24 || hertz > 500) hertz = 60;
  period_ = std::chrono::nanoseconds(1'000'000'000 / hertz);
}

Clock::time_point FramePacer::NextSlot(Clock::time_point now) {
  // At 60 Hz a frame 10 ms late still gets its past slot, which keeps the grid.
  if (!started_ || now >= next_ + period_) {
    next_ = now;
    started_ = true;
  }
  const Clock::time_point slot = next_;
  next_ += period_;
  return slot;
}

}  // namespace huevane::platform::core

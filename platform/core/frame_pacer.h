// Frame slots at the display's refresh rate, on a grid of absolute
// deadlines, so the rate does not drift with the time each frame takes.
#pragma once

#include "platform/core/backend.h"

namespace huevane::platform::core {

class FramePacer {
 public:
  // A rate of 0 (unknown) or an absurd one (Wine reports some) keeps 60 Hz.
  void SetRefreshRate(int hertz);
  Clock::duration period() const { return period_; }

  // The slot a frame that is ready at `now` waits for; books the next one.
  // The first slot, and the slot of a frame more than a period late, is
  // `now` itself: a late frame starts a new grid instead of catching up with
  // a burst of unpaced frames.
  Clock::time_point NextSlot(Clock::time_point now);

 private:
  Clock::duration period_ = std::chrono::nanoseconds(1'000'000'000 / 60);
  Clock::time_point next_{};
  bool started_ = false;
};

}  // namespace huevane::platform::core

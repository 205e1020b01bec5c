/*
 * Books frame slots one period apart: at 60 Hz that is 16666 microseconds, so calls at 0 and 5000
 * wait 0 and 11666.
 */
#include "platform/win32/frame_pacer.h"

namespace huevane::platform::win32 {

void FramePacer::SetRefreshRate(std::uint32_t hertz) {
  if (hertz < 24 || hertz > 500) hertz = 60;
  period_ = 1'000'000 / static_cast<std::int64_t>(hertz);
}

std::int64_t FramePacer::Delay(std::int64_t nowMicros) {
  if (!started_ || nowMicros >= next_ + period_) {
    next_ = nowMicros;
    started_ = true;
  }
  const std::int64_t wait = next_ > nowMicros ? next_ - nowMicros : 0;
  next_ += period_;
  return wait;
}

}  // namespace huevane::platform::win32

/*
 * Advances a refresh deadline by one period, or restarts it at now.
 */
#include "platform/sdl/frame_pacer.h"

namespace huevane::platform::sdl {

PacerClock::duration RefreshPeriod(int hz) {
  const int rate = hz > 0 ? hz : 60;
  return std::chrono::duration_cast<PacerClock::duration>(std::chrono::seconds(1)) / rate;
}

PacerClock::time_point NextRefresh(PacerClock::time_point previous, PacerClock::time_point now,
                                   PacerClock::duration period) {
  const PacerClock::time_point next = previous + period;
  // With a 16 ms period and previous at 0, now = 31 returns 16, now = 32 returns 32.
  if (next + period <= now) return now;
  return next;
}

}  // namespace huevane::platform::sdl

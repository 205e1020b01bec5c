/*
 * Reads the steady clock, which never runs backwards, and sleeps until a deadline unless sleeping
 * is switched off.
 */
#include "platform/core/clock.h"

#include <thread>

namespace huevane::platform::core {

Clock::time_point SystemClock::Now() {
  return std::chrono::time_point_cast<duration>(std::chrono::steady_clock::now());
}

void SystemClock::SleepUntil(time_point deadline) {
  if (sleeps_) std::this_thread::sleep_until(deadline);
}

}  // namespace huevane::platform::core

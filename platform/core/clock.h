// The system's monotonic clock.
#pragma once

#include "platform/core/backend.h"

namespace huevane::platform::core {

class SystemClock final : public Clock {
 public:
  // Without sleeping, SleepUntil returns at once: benchmarks time a frame's
  // own work that way, without the wait for the refresh.
  explicit SystemClock(bool sleeps = true) : sleeps_(sleeps) {}

  time_point Now() override;
  void SleepUntil(time_point deadline) override;

 private:
  bool sleeps_;
};

}  // namespace huevane::platform::core

// The system's clock run fast, so that thousands of paced frames take
// seconds, not minutes: at 60 Hz a refresh comes every 0.1 ms.
#pragma once

#include <chrono>
#include <thread>

#include "platform/core/backend.h"

namespace huevane::reliability {

class FastClock final : public platform::core::Clock {
 public:
  static constexpr int kSpeed = 166;

  time_point Now() override {
    const auto real = std::chrono::steady_clock::now() - start_;
    return time_point(std::chrono::duration_cast<duration>(real * kSpeed));
  }
  void SleepUntil(time_point deadline) override {
    const time_point now = Now();
    if (deadline > now) std::this_thread::sleep_for((deadline - now) / kSpeed);
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace huevane::reliability

// Polling for a condition with a deadline, instead of fixed sleeps.
#pragma once

#include <chrono>
#include <thread>

namespace huevane::xtest {

// Calls condition until it returns true or timeout has passed; returns its
// last answer. It is always asked once more at the deadline.
template <typename Condition>
bool WaitUntil(Condition&& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds step = std::chrono::milliseconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(step);
  }
  return condition();
}

}  // namespace huevane::xtest

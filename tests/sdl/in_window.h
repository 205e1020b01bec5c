// Test bodies run inside the SDL backend's Run, where its window exists, with
// every window event recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/directdraw.h"
#include "platform/failure.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/window.h"

namespace huevane::platform::sdl::testing {

class RecordingEvents final : public WindowEvents {
 public:
  std::function<void()> onLoad;
  std::function<void()> onPaint;  // runs inside each Paint, after it is counted

  std::vector<std::pair<std::int16_t, std::int16_t>> keys;
  int clicks = 0;
  int paints = 0;
  int closeRequests = 0;

  void Load() override { onLoad(); }
  void KeyDown(std::int16_t code, std::int16_t shift) override { keys.emplace_back(code, shift); }
  void Click() override { ++clicks; }
  void Paint() override {
    ++paints;
    if (onPaint) onPaint();
  }
  void CloseRequest() override { ++closeRequests; }
};

// Makes a backend and runs body in its Load. A Failure escaping body fails
// the test (instead of reaching the backend's backstop, which ends the process).
inline void InWindow(const std::function<void(WindowServices&, RecordingEvents&)>& body,
                     const SdlOptions& options = {}) {
  SdlOptions headless = options;
  headless.invisibleDrivers = true;
  auto platform = CreateSdlPlatform(headless);
  RecordingEvents events;
  events.onLoad = [&] {
    try {
      body(*platform, events);
    } catch (const Failure& failure) {
      ADD_FAILURE() << "Failure escaped the test body: " << failure.what();
    } catch (const std::logic_error& error) {
      ADD_FAILURE() << "programming error in the test body: " << error.what();
    }
  };
  platform->Run(events);
}

// The status of the Failure that call throws, 0 when it throws none.
template <typename Call>
std::int32_t StatusOf(Call&& call) {
  try {
    call();
  } catch (const Failure& failure) {
    return failure.status();
  }
  return 0;
}

}  // namespace huevane::platform::sdl::testing

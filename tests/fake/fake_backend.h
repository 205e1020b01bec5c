// A recording backend for the platform core's tests: a window whose events
// the test queues, a clock the test owns, and a screen that records what
// reaches it. Nothing is shown anywhere.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/event_queue.h"

namespace huevane::fake {

// Time passes only when someone sleeps.
class FakeClock final : public platform::core::Clock {
 public:
  time_point Now() override { return now; }
  void SleepUntil(time_point deadline) override {
    sleeps.push_back(deadline > now ? deadline - now : duration::zero());
    if (deadline > now) now = deadline;
  }
  // Time spent by the program between calls.
  void Advance(duration d) { now += d; }

  time_point now{};
  std::vector<duration> sleeps;
};

// What the screen was asked to do, in order: "SetExclusive(1)",
// "SetMode(640x480x8)", "CreateFlipChain", "CreatePicture", "SetColours",
// "CopyToBackBuffer", "Flip(repaintAll)", "Flip", "RestoreSurfaces", ...
class FakeScreen final : public platform::core::Screen {
 public:
  void SetExclusive(bool exclusive) override;
  void SetMode(const platform::core::DisplayMode& mode) override;
  void RestoreMode() override;
  int RefreshRate() override { return refreshRate; }
  bool ExclusiveHeld() override { return exclusive && held; }
  bool SurfacesLost() override { return surfacesLost; }
  void RestoreSurfaces() override;
  void CreateFlipChain() override;
  std::shared_ptr<platform::core::ScreenPicture> CreatePicture(
      platform::bmp::GreyPicture picture) override;
  void SetColours(const platform::PaletteTable& colours) override;
  bool ColoursShowAtOnce() const override { return coloursAtOnce; }
  void CopyToBackBuffer(const platform::core::ScreenPicture& picture) override;
  void Flip(bool repaintAll) override;

  int Count(const std::string& call) const;

  std::vector<std::string> calls;
  int refreshRate = 60;
  bool coloursAtOnce = false;
  bool exclusive = false;
  // The window system lets the window have exclusive mode.
  bool held = true;
  bool surfacesLost = false;
  std::optional<platform::PaletteTable> colours;
  // The first index of the picture in each buffer.
  std::uint8_t front = 0;
  std::uint8_t back = 0;
  // Calls that throw platform::Failure with this status, by name.
  std::map<std::string, std::int32_t> failing;

 private:
  void Call(std::string call, const std::string& name);
};

class FakeBackend final : public platform::core::Backend {
 public:
  FakeBackend();

  void OpenWindow(platform::core::EventQueue& events) override;
  void ShowWindow() override { calls.push_back("ShowWindow"); }
  platform::WindowHandle Handle() const override { return kHandle; }
  void ShowMessageBox(std::string_view text, std::int32_t style, std::string_view title) override;
  void PollEvents() override;
  void WaitForEvents(std::chrono::milliseconds timeout) override;
  std::shared_ptr<platform::core::Screen> CreateScreen() override { return screen; }
  std::string ExecutablePath() const override { return executable; }
  bool InstallsPicturesApart() const override { return true; }
  platform::core::Clock& clock() override { return *fakeClock; }
  // Throws ProcessEnded, as the recording platform does; or, for death
  // tests, really ends the process.
  [[noreturn]] void EndProcess(int status) override;
  bool exitsForReal = false;

  static constexpr platform::WindowHandle kHandle = 0x5678;

  // Events the window system hands over at the next poll.
  void Queue(platform::core::BackendEvent event) { pending_.push_back(std::move(event)); }
  // Events that arrive while the message box is shown.
  std::vector<platform::core::BackendEvent> duringMessageBox;

  std::vector<std::string> calls;
  std::vector<std::chrono::milliseconds> waits;
  std::string executable = "/opt/huevane/huevane";
  std::shared_ptr<FakeScreen> screen = std::make_shared<FakeScreen>();
  std::shared_ptr<FakeClock> fakeClock = std::make_shared<FakeClock>();

 private:
  platform::core::EventQueue* events_ = nullptr;
  std::vector<platform::core::BackendEvent> pending_;
};

}  // namespace huevane::fake

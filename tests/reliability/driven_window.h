// The real backend's window services, driven like a user at the keyboard
// who also switches away now and then: every call goes to the real backend,
// except the help box, which is answered at once as if OK were pressed (on
// SDL's headless drivers there is nothing to show it on). Events are pushed
// into SDL's queue just before a yield, as the window system would deliver
// them, and Escape ends the run after a set number of frames.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/window.h"
#include "tests/reliability/figures.h"
#include "tests/reliability/long_run_plan.h"
#include "tests/reliability/watched_drawing.h"

namespace huevane::reliability {

class DrivenWindow final : public platform::WindowServices {
 public:
  DrivenWindow(platform::WindowServices& real, const LongRunPlan& plan);

  void Run(platform::WindowEvents& events) override { real_.Run(events); }
  void ShowWindow() override { real_.ShowWindow(); }
  platform::WindowHandle Handle() const override { return real_.Handle(); }
  void ShowMessageBox(std::string_view text, std::int32_t style, std::string_view title) override;
  void YieldToEvents() override;
  // Prints the run's figures on stdout, then ends as the real one does.
  [[noreturn]] void EndProcess(int status) override;
  std::string ProgramFolder() const override { return real_.ProgramFolder(); }
  void SeedRandomFromClock() override { real_.SeedRandomFromClock(); }
  float NextRandom() override { return real_.NextRandom(); }
  std::shared_ptr<platform::DirectX7> CreateDirectX() override;

 private:
  void BeforeFrame(int frame);
  // The next of the keys the run goes through.
  void PushNextKey();
  void PushKey(int scancode, int keycode);
  void PushLoss();
  void PushReturn();
  void PushWindowEvent(int what);

  platform::WindowServices& real_;
  LongRunPlan plan_;
  DrawingWatch watch_;
  int helpBoxes_ = 0;
  int keys_ = 0;
  int exposes_ = 0;
  int losses_ = 0;
  int yieldsSinceLoss_ = -1;  // -1 while exclusive mode is held
  int frames_ = 0;
  std::size_t heapAtSample_ = 0;
  std::size_t heapAtEnd_ = 0;
};

// The child's side of a long run: the program on the real backend, driven
// by plan. Ends the process.
[[noreturn]] void RunDrivenProgram(const LongRunPlan& plan);

}  // namespace huevane::reliability

// The program's one window and the procedures that act on its state.
//
// The procedures are spread over the subsystems' folders: start-up, the
// frame loop, exit and commands in app/, the picture and presentation in
// display/, the palette in palette/.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "app/program_state.h"
#include "platform/window.h"

namespace huevane {

class Form1 final : public platform::WindowEvents {
 public:
  // errors receives the one line that explains a failed run.
  Form1(platform::WindowServices& window, std::ostream& errors);

  // Window events.
  void Load() override;
  void KeyDown(std::int16_t keyCode, std::int16_t shift) override;
  void Click() override;
  void Paint() override;
  void CloseRequest() override;

  // Start-up and the frame loop; ends only by ending the process.
  [[noreturn]] void Init();
  // Restores the display and ends the process with this status.
  [[noreturn]] void EndIt(int status = 0);

  void SetupPalette();
  void ModifyPalette(const std::int16_t& redOffset, const std::int16_t& greenOffset,
                     const std::int16_t& blueOffset);
  void InitSurfaces();
  void blt();
  bool ExModeActive();

  ProgramState& state() noexcept { return state_; }
  const ProgramState& state() const noexcept { return state_; }

 private:
  platform::WindowServices& window_;
  std::ostream& errors_;
  ProgramState state_;
};

}  // namespace huevane

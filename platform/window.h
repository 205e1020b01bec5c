// The window system and run-time services the program takes from its host.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/directdraw.h"
#include "platform/types.h"

namespace huevane::platform {

// Between the program folder and a file name.
#ifdef _WIN32
inline constexpr char kDirectorySeparator = '\\';
#else
inline constexpr char kDirectorySeparator = '/';
#endif

// The window's event handlers. They run on the one thread, only while the
// program has handed control to the window system (a yield, showing the
// window, the message box).
class WindowEvents {
 public:
  // Raised once, after the window exists and before it is shown.
  virtual void Load() = 0;
  // Every key press and every auto-repeat: the virtual-key code and the
  // shift state (kShiftMask, kCtrlMask, kAltMask).
  virtual void KeyDown(std::int16_t keyCode, std::int16_t shift) = 0;
  // A left-button press and release on the window.
  virtual void Click() = 0;
  // The window must be redrawn.
  virtual void Paint() = 0;
  // The window system asks the window to close.
  virtual void CloseRequest() = 0;

 protected:
  ~WindowEvents() = default;
};

class WindowServices {
 public:
  virtual ~WindowServices() = default;

  // Creates the window, hidden, and raises Load on events. Returns only if
  // the Load handler returns.
  virtual void Run(WindowEvents& events) = 0;

  // Shows the window without waiting.
  virtual void ShowWindow() = 0;
  // The window's handle, which the drawing API binds to.
  virtual WindowHandle Handle() const = 0;
  // A modal message box; returns once the user has dismissed it.
  virtual void ShowMessageBox(std::string_view text, std::int32_t style,
                              std::string_view title) = 0;
  // Yields to pending events: runs every pending event handler to
  // completion, then returns.
  virtual void YieldToEvents() = 0;
  // Ends the process at once with this status; no handler runs afterwards.
  [[noreturn]] virtual void EndProcess(int status) = 0;
  // The folder holding the pictures, without a trailing separator: the
  // executable's, or the data folder an install puts beside it
  // (core::ChooseProgramFolder).
  virtual std::string ProgramFolder() const = 0;
  // Seeds the random generator from the clock.
  virtual void SeedRandomFromClock() = 0;
  // The next random number v, 0 <= v < 1.
  virtual float NextRandom() = 0;
  // Makes the drawing API's root object.
  virtual std::shared_ptr<DirectX7> CreateDirectX() = 0;
};

}  // namespace huevane::platform

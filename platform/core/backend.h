// What a backend gives the platform core: a window on a window system, and
// an 8-bit screen behind it.
//
// The core turns these into the program's window services and drawing API
// and holds every policy that makes the program pleasant to use (frame
// pacing, change detection, the loss latch, the click rule, the idle wait,
// the run's backstop). A backend only does what a request says, in the
// window system's own terms; the core has checked each request already, so
// every call here is one the program makes, with its values.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/bmp/picture.h"
#include "platform/types.h"

namespace huevane::platform::core {

class EventQueue;

// The monotonic clock that paces frames and bounds waits.
class Clock {
 public:
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<std::chrono::steady_clock, duration>;

  virtual ~Clock() = default;
  virtual time_point Now() = 0;
  // Returns at `deadline` or soon after; at once when it has passed.
  virtual void SleepUntil(time_point deadline) = 0;
};

// A picture loaded into the screen's memory, as the backend keeps it.
class ScreenPicture {
 public:
  virtual ~ScreenPicture() = default;
};

struct DisplayMode {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t bitsPerPixel = 0;
};

// The 8-bit screen: the exclusive full-screen level, the display mode, a
// flip chain of two buffers the size of the mode, pictures, and the colours
// the screen shows its indices in. Every call reports failure by throwing
// platform::Failure.
class Screen {
 public:
  virtual ~Screen() = default;

  // The exclusive full-screen level on the program's window (true), or the
  // normal level (false).
  virtual void SetExclusive(bool exclusive) = 0;
  virtual void SetMode(const DisplayMode& mode) = 0;
  virtual void RestoreMode() = 0;
  // Refreshes per second of the mode in force; 0 when unknown.
  virtual int RefreshRate() = 0;

  // Whether the program holds exclusive mode at this moment.
  virtual bool ExclusiveHeld() = 0;
  // Whether the surfaces are lost, as far as the screen itself knows.
  virtual bool SurfacesLost() = 0;
  // Makes the surfaces usable again, blank, once exclusive mode is back.
  virtual void RestoreSurfaces() = 0;

  // The front and back buffer, both the size of the mode, both blank.
  virtual void CreateFlipChain() = 0;
  virtual std::shared_ptr<ScreenPicture> CreatePicture(bmp::GreyPicture picture) = 0;
  // The colours of the screen's 256 indices.
  virtual void SetColours(const PaletteTable& colours) = 0;
  // Whether new colours show at once (true), or only from the next flip.
  virtual bool ColoursShowAtOnce() const = 0;
  // Copies a whole picture, index for index, into the back buffer.
  virtual void CopyToBackBuffer(const ScreenPicture& picture) = 0;
  // The back buffer becomes the front and is shown in the current colours.
  // repaintAll: the window's contents are not known, including what lies
  // around the frame.
  virtual void Flip(bool repaintAll) = 0;
};

// The window and the window system around it.
class Backend {
 public:
  virtual ~Backend() = default;

  // Starts the window system and makes the program's window, hidden. Its
  // events go into `events` from now on, whenever the window system hands
  // them over. Throws Failure.
  virtual void OpenWindow(EventQueue& events) = 0;
  // Shows the window, raised and with the input focus, without waiting.
  virtual void ShowWindow() = 0;
  virtual WindowHandle Handle() const = 0;
  // A modal message box; returns once the user has dismissed it.
  virtual void ShowMessageBox(std::string_view text, std::int32_t style,
                              std::string_view title) = 0;
  // Moves every event the window system has ready into the queue given to
  // OpenWindow, without waiting.
  virtual void PollEvents() = 0;
  // Waits until the window system has an event, or `timeout` has passed.
  virtual void WaitForEvents(std::chrono::milliseconds timeout) = 0;
  // The screen behind the window (made once per drawing object). Throws
  // Failure.
  virtual std::shared_ptr<Screen> CreateScreen() = 0;
  // The full name of the running executable. Throws Failure.
  virtual std::string ExecutablePath() const = 0;
  // Whether an install may keep the pictures in a data folder of their own
  // beside the executable's (a Linux install does; a Windows folder and a
  // web page keep them beside the program).
  virtual bool InstallsPicturesApart() const = 0;
  virtual Clock& clock() = 0;
  // Ends the process at once with this status.
  [[noreturn]] virtual void EndProcess(int status) = 0;
};

}  // namespace huevane::platform::core

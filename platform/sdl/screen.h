// The emulated 8-bit display on the program's window: the cooperative level,
// the display mode, exclusive mode and its losses, every surface made for it,
// and the presentation with its pacing. Shared by the window services, the
// drawing objects and every surface, so that each may outlive the others.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/sdl/exclusive_mode.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/surface_buffer.h"
#include "platform/types.h"

namespace huevane::platform::sdl {

struct DisplayMode {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

class Screen {
 public:
  explicit Screen(std::unique_ptr<SdlWindow> window);

  SdlWindow& window() { return *window_; }

  void SetCooperativeLevel(WindowHandle window, std::uint32_t flags);
  void SetDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                      std::int32_t refreshRate, std::uint32_t flags);
  void RestoreDisplayMode();
  // The emulated mode; throws kWrongMode (naming operation) when none is set.
  DisplayMode RequireMode(const char* operation) const;
  std::int32_t TestCooperativeLevel() { return exclusive_.Test(); }
  bool ExclusiveHeld() const { return exclusive_.held(); }
  // Minimised or without the input focus: nothing to show, events are rare.
  bool InBackground() const { return !exclusive_.focused() || exclusive_.minimised(); }
  void RestoreAllSurfaces();

  // What the window system tells about the window.
  void OnShown(bool shown) { Apply(exclusive_.SetShown(shown)); }
  void OnFocus(bool focused) { Apply(exclusive_.SetFocused(focused)); }
  void OnMinimised(bool minimised) { Apply(exclusive_.SetMinimised(minimised)); }
  // The window's contents were damaged or its size changed.
  void OnExposed() { presenter_.Invalidate(); }

  // A new surface buffer, tracked so that a loss of exclusive mode reaches it.
  std::shared_ptr<SurfaceBuffer> NewBuffer(std::uint32_t width, std::uint32_t height);
  // The primary surface's front buffer, while one exists.
  void SetPrimary(const std::shared_ptr<SurfaceBuffer>& front) { primary_ = front; }
  bool HasPrimary() const { return !primary_.expired(); }

  // Shows front through palette (skipped when the window shows it already),
  // then waits for the display's next refresh.
  void PresentAndWait(const SurfaceBuffer& front, const PaletteTable& palette);

 private:
  void Apply(ExclusiveMode::Change change);
  void LoseAll();

  std::unique_ptr<SdlWindow> window_;
  ExclusiveMode exclusive_;
  std::optional<DisplayMode> mode_;
  PacerClock::duration refreshPeriod_ = RefreshPeriod(0);
  std::vector<std::weak_ptr<SurfaceBuffer>> buffers_;
  std::weak_ptr<SurfaceBuffer> primary_;
  Presenter presenter_;
  PacerClock::time_point lastRefresh_{};
};

}  // namespace huevane::platform::sdl

// The DirectDraw object and what every object made from it shares: the
// display mode asked for, the flip chain's two buffers, the palette on the
// screen, the frame pacing and the loss of exclusive mode.
#pragma once

// clang-format off
#include <windows.h>
#include <ddraw.h>
// clang-format on

#include <memory>
#include <optional>

#include "platform/types.h"
#include "platform/win32/backend_state.h"
#include "platform/win32/content_tracker.h"
#include "platform/win32/frame_pacer.h"

namespace huevane::platform::win32 {

struct DisplayMode {
  DWORD width, height, bitsPerPixel, refreshRate, flags;
};

// Surfaces and palettes keep it alive: the program may hold them longer
// than the DirectDraw object itself.
class SharedDisplay {
 public:
  SharedDisplay(std::shared_ptr<IDirectDraw7> directDraw, std::shared_ptr<BackendState> backend);
  ~SharedDisplay();
  SharedDisplay(const SharedDisplay&) = delete;
  SharedDisplay& operator=(const SharedDisplay&) = delete;

  IDirectDraw7& native() { return *directDraw_; }

  void SetMode(const DisplayMode& mode);
  void RestoreMode();

  void TrackPrimary(const std::shared_ptr<IDirectDrawSurface7>& surface) { primary_ = surface; }
  bool IsPrimary(const IDirectDrawSurface7* surface) const;
  bool PrimaryLost() const;

  // The back buffer of the primary's chain, and its size: a blit of that
  // size at (0, 0) replaces all it shows.
  void TrackBackBuffer(const std::shared_ptr<IDirectDrawSurface7>& surface);
  bool IsBackBuffer(const IDirectDrawSurface7* surface) const;
  bool CoversBackBuffer(DWORD x, DWORD y, const RECT& rect) const;
  ContentTracker& contents() { return contents_; }

  // The palette of the primary, installed on the screen at once.
  HRESULT SetPrimaryPalette(IDirectDrawSurface7& primary,
                            std::shared_ptr<IDirectDrawPalette> palette,
                            const PaletteTable* entries);
  void RestoreAllSurfaces();
  // Exclusive mode as the frame loop must see it.
  HRESULT TestCooperativeLevel();

  // Holds the caller until this frame's slot, so flips come at the refresh
  // rate even where the display does not pace them.
  void WaitForFrameSlot();

 private:
  // After exclusive mode comes back the display may still be in the
  // desktop's mode (Wine outside a virtual desktop leaves it at 32 bits).
  void ReassertMode();
  // Whatever the screen showed is gone.
  void ForgetScreen();

  std::shared_ptr<IDirectDraw7> directDraw_;
  std::shared_ptr<BackendState> backend_;
  std::optional<DisplayMode> mode_;
  std::weak_ptr<IDirectDrawSurface7> primary_;
  std::weak_ptr<IDirectDrawSurface7> backBuffer_;
  RECT backBufferSize_{};
  ContentTracker contents_;
  std::optional<PaletteTable> primaryEntries_;
  std::shared_ptr<IDirectDrawPalette> deferredPalette_;
  bool lastAnswerOk_ = true;
  FramePacer pacer_;
};

}  // namespace huevane::platform::win32

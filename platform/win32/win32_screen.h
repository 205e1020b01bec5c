// The 8-bit screen on DirectDraw 7 itself: exclusive mode on the program's
// window, the display mode, the flip chain, pictures in off-screen surfaces
// and the primary's palette.
#pragma once

// clang-format off
#include <windows.h>
#include <ddraw.h>
// clang-format on

#include <memory>

#include "platform/core/backend.h"

namespace huevane::platform::win32 {

class Win32Screen final : public core::Screen {
 public:
  Win32Screen(std::shared_ptr<IDirectDraw7> directDraw, HWND window);
  ~Win32Screen() override;
  Win32Screen(const Win32Screen&) = delete;
  Win32Screen& operator=(const Win32Screen&) = delete;

  void SetExclusive(bool exclusive) override;
  void SetMode(const core::DisplayMode& mode) override;
  void RestoreMode() override;
  int RefreshRate() override;

  bool ExclusiveHeld() override;
  bool SurfacesLost() override;
  void RestoreSurfaces() override;

  void CreateFlipChain() override;
  std::shared_ptr<core::ScreenPicture> CreatePicture(bmp::GreyPicture picture) override;
  void SetColours(const PaletteTable& colours) override;
  // DirectDraw installs a palette on the screen at once.
  bool ColoursShowAtOnce() const override { return true; }
  void CopyToBackBuffer(const core::ScreenPicture& picture) override;
  void Flip(bool repaintAll) override;

 private:
  // After exclusive mode comes back the display may still be in the
  // desktop's mode (Wine outside a virtual desktop leaves it at 32 bits).
  void ReassertMode();

  std::shared_ptr<IDirectDraw7> directDraw_;
  HWND window_;
  bool modeSet_ = false;
  core::DisplayMode mode_;
  std::shared_ptr<IDirectDrawSurface7> primary_;
  std::shared_ptr<IDirectDrawSurface7> back_;
  // Installed on the primary; held as long as it is.
  std::shared_ptr<IDirectDrawPalette> palette_;
};

}  // namespace huevane::platform::win32

// The 8-bit screen, emulated on the program's window: the flip chain's two
// buffers of indices, the pictures, and the colours; a flip converts the new
// front buffer through the colours into the window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/backend.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/sdl_window.h"

namespace huevane::platform::sdl {

class SdlScreen final : public core::Screen {
 public:
  explicit SdlScreen(std::shared_ptr<SdlWindow> window);

  void SetExclusive(bool exclusive) override;
  void SetMode(const core::DisplayMode& mode) override;
  void RestoreMode() override;
  int RefreshRate() override { return window_->RefreshRate(); }

  bool ExclusiveHeld() override { return window_->conditions().held(); }
  // The window system's events report every loss; nothing is lost behind them.
  bool SurfacesLost() override { return false; }
  void RestoreSurfaces() override;

  void CreateFlipChain() override;
  std::shared_ptr<core::ScreenPicture> CreatePicture(bmp::GreyPicture picture) override;
  void SetColours(const PaletteTable& colours) override { colours_ = colours; }
  bool ColoursShowAtOnce() const override { return false; }
  void CopyToBackBuffer(const core::ScreenPicture& picture) override;
  void Flip(bool repaintAll) override;

  // The indices of the front buffer, for tests.
  const std::vector<std::uint8_t>& front() const { return front_; }

 private:
  std::size_t size() const { return std::size_t{mode_.width} * mode_.height; }

  std::shared_ptr<SdlWindow> window_;
  core::DisplayMode mode_;
  std::vector<std::uint8_t> front_;
  std::vector<std::uint8_t> back_;
  PaletteTable colours_{};
  Presenter presenter_;
};

}  // namespace huevane::platform::sdl

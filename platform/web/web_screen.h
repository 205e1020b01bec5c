// The 8-bit screen, emulated on the page's canvas: the flip chain's two
// buffers of indices, the pictures and the colours. A flip converts the
// new front buffer through the colours, scaled to the canvas's device
// pixels, and draws only the picture's rectangle; the black around it is
// drawn when the canvas is new or its contents unknown.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/backend.h"
#include "platform/sdl/frame_convert.h"
#include "platform/web/page.h"
#include "platform/web/page_input.h"

namespace huevane::platform::web {

// The 32-bit pixel of each palette entry as a canvas stores it: red, green,
// blue and opaque alpha, byte after byte.
using ColourTable = sdl::ColourTable;
ColourTable CanvasColours(const PaletteTable& palette);
inline constexpr std::uint32_t kCanvasBlack = 0xFF000000u;

class WebScreen final : public core::Screen {
 public:
  WebScreen(std::shared_ptr<Page> page, PageConditions& conditions)
      : page_(std::move(page)), conditions_(conditions) {}

  void SetExclusive(bool exclusive) override;
  void SetMode(const core::DisplayMode& mode) override { mode_ = mode; }
  void RestoreMode() override;
  // The browser does not tell; its animation frames pace the loop instead.
  int RefreshRate() override { return 0; }

  bool ExclusiveHeld() override { return conditions_.held(); }
  // The page's events report every loss; nothing is lost behind them.
  bool SurfacesLost() override { return false; }
  void RestoreSurfaces() override;

  void CreateFlipChain() override;
  std::shared_ptr<core::ScreenPicture> CreatePicture(bmp::GreyPicture picture) override;
  void SetColours(const PaletteTable& colours) override { colours_ = colours; }
  bool ColoursShowAtOnce() const override { return false; }
  void CopyToBackBuffer(const core::ScreenPicture& picture) override;
  void Flip(bool repaintAll) override;

 private:
  std::size_t size() const { return std::size_t{mode_.width} * mode_.height; }
  // The picture's rectangle in a canvas of this size.
  void Fit(PixelSize canvas);

  std::shared_ptr<Page> page_;
  PageConditions& conditions_;
  core::DisplayMode mode_;
  std::vector<std::uint8_t> front_;
  std::vector<std::uint8_t> back_;
  PaletteTable colours_{};

  // The canvas as drawn last: its size, where the picture lies in it and
  // how the picture's rectangle is converted (a layout of the rectangle
  // alone, so that nothing around it is converted or drawn).
  std::optional<PixelSize> canvas_;
  int left_ = 0;
  int top_ = 0;
  sdl::FrameLayout picture_;
  std::optional<PaletteTable> tableFor_;
  ColourTable table_{};
  std::vector<std::uint32_t> pixels_;
};

}  // namespace huevane::platform::web

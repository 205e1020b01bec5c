/*
 * Emulates a flip chain in memory: pictures are copied into the back buffer, and a flip swaps the
 * two buffers, converts the new front one to 32-bit pixels and draws them on the page. The mode
 * has to be set before CreateFlipChain, which sizes both buffers from it. The fitted rectangle and
 * the colour table are kept from flip to flip and renewed when the canvas or the colours change.
 */
#include "platform/web/web_screen.h"

#include <algorithm>
#include <utility>

#include "platform/constants.h"
#include "platform/failure.h"

namespace huevane::platform::web {
namespace {

struct WebPicture final : core::ScreenPicture {
  std::vector<std::uint8_t> indices;
};

}  // namespace

ColourTable CanvasColours(const PaletteTable& palette) {
  ColourTable table{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    // Red 0x12, green 0x34 and blue 0x56 give 0xFF563412, which little-endian memory holds as the
    // bytes 12 34 56 FF.
    table[i] = kCanvasBlack | std::uint32_t{palette[i].peBlue} << 16 |
               std::uint32_t{palette[i].peGreen} << 8 | palette[i].peRed;
  }
  return table;
}

void WebScreen::SetExclusive(bool exclusive) {
  conditions_.requested = exclusive;
  if (exclusive) {
    conditions_.fullscreenWanted = true;
    page_->RequestFullscreen();
  } else {
    RestoreMode();
  }
}

void WebScreen::RestoreMode() {
  // Left on purpose: no loss.
  conditions_.fullscreenWanted = false;
  page_->ExitFullscreen();
}

void WebScreen::RestoreSurfaces() {
  std::fill(front_.begin(), front_.end(), std::uint8_t{0});
  std::fill(back_.begin(), back_.end(), std::uint8_t{0});
}

void WebScreen::CreateFlipChain() {
  front_.assign(size(), 0);
  back_.assign(size(), 0);
}

std::shared_ptr<core::ScreenPicture> WebScreen::CreatePicture(bmp::GreyPicture picture) {
  // CopyToBackBuffer copies a picture without looking at its size, so one larger than the mode
  // would write past the back buffer.
  if (picture.width != mode_.width || picture.height != mode_.height ||
      picture.indices.size() != size()) {
    throw Failure("CreateSurfaceFromFile", status::kBadPicture,
                  "the loader gave a picture of the wrong size");
  }
  auto ours = std::make_shared<WebPicture>();
  ours->indices = std::move(picture.indices);
  return ours;
}

// The core hands back only pictures this screen made.
void WebScreen::CopyToBackBuffer(const core::ScreenPicture& picture) {
  const auto& indices = static_cast<const WebPicture&>(picture).indices;
  std::copy(indices.begin(), indices.end(), back_.begin());
}

void WebScreen::Fit(PixelSize canvas) {
  const int width = static_cast<int>(mode_.width);
  const int height = static_cast<int>(mode_.height);
  const sdl::FrameLayout whole = sdl::FitFrame(width, height, canvas.width, canvas.height);
  left_ = whole.left;
  top_ = whole.top;
  picture_ = sdl::PictureOnly(whole);
  pixels_.assign(std::size_t(picture_.width) * std::size_t(picture_.height), kCanvasBlack);
}

void WebScreen::Flip(bool repaintAll) {
  std::swap(front_, back_);
  const PixelSize box = page_->CanvasBox();
  // A page with no room for the canvas (a zero-sized frame) shows nothing.
  if (box.width <= 0 || box.height <= 0) return;
  // Before the first flip canvas_ is empty and differs from any box, so that flip clears the
  // canvas and fits the picture.
  if (repaintAll || canvas_ != box) {
    page_->ClearCanvas(box);
    canvas_ = box;
    Fit(box);
  }
  if (tableFor_ != colours_) {
    table_ = CanvasColours(colours_);
    tableFor_ = colours_;
  }
  const auto rowBytes = std::size_t(picture_.width) * sizeof(std::uint32_t);
  sdl::ConvertFrame(picture_, front_, table_, kCanvasBlack, pixels_.data(), rowBytes);
  page_->DrawPixels(pixels_, left_, top_, picture_.width, picture_.height);
}

}  // namespace huevane::platform::web

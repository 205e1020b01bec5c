/*
 * Keeps two buffers of indices sized by the current mode and paints the front one into the window
 * through the colour table at each flip. SetMode comes before CreateFlipChain and CreatePicture,
 * which take their sizes from the stored mode; CopyToBackBuffer then fills the back buffer and
 * Flip brings it to the front. SetColours only stores the table, so new colours show at the next
 * flip.
 */
#include "platform/sdl/sdl_screen.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/constants.h"
#include "platform/failure.h"
#include "platform/sdl/window_canvas.h"

namespace huevane::platform::sdl {
namespace {

struct SdlPicture final : core::ScreenPicture {
  std::vector<std::uint8_t> indices;
};

}  // namespace

SdlScreen::SdlScreen(std::shared_ptr<SdlWindow> window)
    : window_(std::move(window)), presenter_(window_->get()) {}

void SdlScreen::SetExclusive(bool exclusive) {
  window_->SetFullscreen(exclusive);
  // Only the request: ExclusiveHeld also needs the window shown, focused and not minimised.
  window_->conditions().requested = exclusive;
  // Nothing over the picture in full screen; the click still ends the demo.
  SDL_ShowCursor(exclusive ? SDL_DISABLE : SDL_ENABLE);
}

// The 8-bit screen is emulated in the window's own pixels, which must hold
// colours themselves.
void SdlScreen::SetMode(const core::DisplayMode& mode) {
  // Checked before mode_ is stored, so a refused mode leaves the earlier one and size() as they
  // were.
  if (auto why = WhyUndrawable(window_->get())) {
    throw Failure("SetDisplayMode", status::kUnsupportedMode,
                  std::to_string(mode.width) + "x" + std::to_string(mode.height) + " at " +
                      std::to_string(mode.bitsPerPixel) +
                      " bits per pixel is drawn in a window: " + *why);
  }
  mode_ = mode;
}

void SdlScreen::RestoreMode() {
  window_->SetFullscreen(false);
}

void SdlScreen::RestoreSurfaces() {
  std::fill(front_.begin(), front_.end(), std::uint8_t{0});
  std::fill(back_.begin(), back_.end(), std::uint8_t{0});
}

void SdlScreen::CreateFlipChain() {
  front_.assign(size(), 0);
  back_.assign(size(), 0);
}

std::shared_ptr<core::ScreenPicture> SdlScreen::CreatePicture(bmp::GreyPicture picture) {
  // In a 640x480 mode the picture must hold exactly 307200 indices. CopyToBackBuffer relies on
  // this, as it copies without comparing lengths.
  if (picture.width != mode_.width || picture.height != mode_.height ||
      picture.indices.size() != size()) {
    throw Failure("CreateSurfaceFromFile", status::kBadPicture,
                  "the loader gave a picture of the wrong size");
  }
  auto ours = std::make_shared<SdlPicture>();
  ours->indices = std::move(picture.indices);
  return ours;
}

// The core hands back only pictures this screen made.
void SdlScreen::CopyToBackBuffer(const core::ScreenPicture& picture) {
  const auto& indices = static_cast<const SdlPicture&>(picture).indices;
  std::copy(indices.begin(), indices.end(), back_.begin());
}

void SdlScreen::Flip(bool repaintAll) {
  // Swaps storage without copying pixels; the back buffer then holds the previously shown picture,
  // not a blank one.
  std::swap(front_, back_);
  presenter_.Present(front_, static_cast<int>(mode_.width), static_cast<int>(mode_.height),
                     colours_, repaintAll);
}

}  // namespace huevane::platform::sdl

#include "platform/sdl/sdl_screen.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/constants.h"
#include "platform/failure.h"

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
  window_->conditions().requested = exclusive;
}

// The 8-bit screen is emulated in the window's own pixels. A window of 8
// bits per pixel shows them through a colour map, which SDL gives no way to
// fill (SDL does not even name the format of such a screen): it would stay
// black.
void SdlScreen::SetMode(const core::DisplayMode& mode) {
  const std::uint32_t format = SDL_GetWindowPixelFormat(window_->get());
  const bool unknown = format == SDL_PIXELFORMAT_UNKNOWN;
  if (unknown || SDL_ISPIXELFORMAT_INDEXED(format) || SDL_BITSPERPIXEL(format) < 15) {
    const std::string has =
        unknown ? std::string("a pixel format SDL cannot draw into, such as a colour-mapped one")
                : std::to_string(SDL_BITSPERPIXEL(format)) + " bits per pixel";
    throw Failure("SetDisplayMode", status::kUnsupportedMode,
                  std::to_string(mode.width) + "x" + std::to_string(mode.height) + " at " +
                      std::to_string(mode.bitsPerPixel) +
                      " bits per pixel is drawn into a window of 15 bits per pixel or more, and "
                      "this screen's windows have " +
                      has);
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
  std::swap(front_, back_);
  presenter_.Present(front_, static_cast<int>(mode_.width), static_cast<int>(mode_.height),
                     colours_, repaintAll);
}

}  // namespace huevane::platform::sdl

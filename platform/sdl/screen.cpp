/*
 * Emulates a full-screen 8-bit display: it checks the requested level and mode, keeps track of the
 * surface buffers and paces the frames. SetCooperativeLevel has to request exclusive mode before
 * SetDisplayMode accepts a size. Changes of exclusive mode pass through Apply, which marks the
 * live buffers lost when the mode is lost; they stay so until RestoreAllSurfaces, which works only
 * once the mode is held again.
 */
#include "platform/sdl/screen.h"

#include <algorithm>
#include <string>
#include <thread>

#include "platform/bmp/picture.h"
#include "platform/constants.h"
#include "platform/failure.h"

namespace huevane::platform::sdl {
namespace {

constexpr std::uint32_t kExclusiveLevel = DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE;

}  // namespace

Screen::Screen(std::unique_ptr<SdlWindow> window)
    : window_(std::move(window)), presenter_(window_->get()) {}

void Screen::SetCooperativeLevel(WindowHandle window, std::uint32_t flags) {
  if (window != window_->handle()) {
    throw Failure("SetCooperativeLevel", status::kInvalidParams,
                  "the window handle is not this program's window");
  }
  if (flags == DDSCL_NORMAL) {
    window_->SetFullscreen(false);
    Apply(exclusive_.SetRequested(false));
    return;
  }
  // Both level bits must be present and nothing but ALLOWMODEX may come with them: FULLSCREEN
  // alone fails the first test, an unknown extra bit the second.
  if ((flags & kExclusiveLevel) != kExclusiveLevel ||
      (flags & ~(kExclusiveLevel | DDSCL_ALLOWMODEX)) != 0) {
    throw Failure("SetCooperativeLevel", status::kInvalidParams,
                  "flags " + std::to_string(flags) +
                      ": only FULLSCREEN|EXCLUSIVE (ALLOWMODEX optional) or NORMAL are supported");
  }
  window_->SetFullscreen(true);
  Apply(exclusive_.SetRequested(true));
}

void Screen::SetDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                            std::int32_t refreshRate, std::uint32_t flags) {
  if (bitsPerPixel != 8) {
    throw Failure(
        "SetDisplayMode", status::kUnsupportedMode,
        std::to_string(bitsPerPixel) + " bits per pixel: only 8 bits per pixel can be shown");
  }
  const auto maxSide = static_cast<std::int32_t>(bmp::kMaxSide);
  // This range check comes before the casts to unsigned below, where a negative side would turn
  // into a huge one.
  if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
    throw Failure("SetDisplayMode", status::kUnsupportedMode,
                  std::to_string(width) + "x" + std::to_string(height) + ": sides must be 1 to " +
                      std::to_string(maxSide));
  }
  if (refreshRate < 0 || flags != 0) {
    throw Failure("SetDisplayMode", status::kInvalidParams,
                  "the refresh rate must be 0 or more and the flags 0");
  }
  if (!exclusive_.requested()) {
    throw Failure("SetDisplayMode", status::kNoExclusiveMode,
                  "the display mode needs the exclusive full-screen cooperative level");
  }
  const DisplayMode wanted{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
  // Setting the same size again is allowed while a primary surface exists, for instance to change
  // just the refresh rate; another size would no longer match that surface's buffer.
  if (mode_ && HasPrimary() && (mode_->width != wanted.width || mode_->height != wanted.height)) {
    throw Failure("SetDisplayMode", status::kWrongMode,
                  "release the primary surface before changing the display mode's size");
  }
  mode_ = wanted;
  // The requested rate is emulated like any other: Flip paces itself to it.
  refreshPeriod_ = RefreshPeriod(refreshRate > 0 ? refreshRate : window_->RefreshRate());
  presenter_.Invalidate();
}

void Screen::RestoreDisplayMode() {
  mode_.reset();
  window_->SetFullscreen(false);
  presenter_.Invalidate();
}

DisplayMode Screen::RequireMode(const char* operation) const {
  if (!mode_) throw Failure(operation, status::kWrongMode, "no display mode is set");
  return *mode_;
}

void Screen::RestoreAllSurfaces() {
  // Requested is not enough here: the mode must be held at this moment, or the buffers would be
  // marked usable while the display is still away.
  if (!exclusive_.held()) {
    throw Failure("RestoreAllSurfaces", status::kNoExclusiveMode,
                  "exclusive mode has not come back yet");
  }
  for (const auto& weak : buffers_) {
    if (auto buffer = weak.lock()) {
      // The old pixels don't come back: each live buffer is usable again but cleared, and the
      // program has to redraw it.
      buffer->lost = false;
      buffer->Clear();
    }
  }
  exclusive_.ClearLoss();
  presenter_.Invalidate();
}

std::shared_ptr<SurfaceBuffer> Screen::NewBuffer(std::uint32_t width, std::uint32_t height) {
  // The list holds weak references, so it never keeps a surface alive; dropping the expired ones
  // here stops it growing as surfaces come and go.
  std::erase_if(buffers_, [](const std::weak_ptr<SurfaceBuffer>& b) { return b.expired(); });
  auto buffer = std::make_shared<SurfaceBuffer>(width, height);
  buffers_.push_back(buffer);
  return buffer;
}

void Screen::PresentAndWait(const SurfaceBuffer& front, const PaletteTable& palette) {
  presenter_.Present(front.pixels, static_cast<int>(front.width), static_cast<int>(front.height),
                     palette);
  // The deadline is worked out from the previous one and not just from the present time, and is
  // stored before the sleep as the base for the next frame.
  lastRefresh_ = NextRefresh(lastRefresh_, PacerClock::now(), refreshPeriod_);
  std::this_thread::sleep_until(lastRefresh_);
}

void Screen::Apply(ExclusiveMode::Change change) {
  if (change == ExclusiveMode::Change::kLost) LoseAll();
  // Gaining the mode repaints as well as losing it; a call that changes nothing costs no repaint.
  if (change != ExclusiveMode::Change::kNone) presenter_.Invalidate();
}

void Screen::LoseAll() {
  for (const auto& weak : buffers_) {
    if (auto buffer = weak.lock()) buffer->Lose();
  }
}

}  // namespace huevane::platform::sdl

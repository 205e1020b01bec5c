#include "platform/win32/shared_display.h"

#include <mmsystem.h>

#include <utility>

#include "platform/win32/hresult.h"
#include "platform/win32/mode_text.h"

namespace huevane::platform::win32 {
namespace {

std::int64_t NowMicros() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return counter.QuadPart / frequency.QuadPart * 1'000'000 +
         counter.QuadPart % frequency.QuadPart * 1'000'000 / frequency.QuadPart;
}

}  // namespace

SharedDisplay::SharedDisplay(std::shared_ptr<IDirectDraw7> directDraw,
                             std::shared_ptr<BackendState> backend)
    : directDraw_(std::move(directDraw)), backend_(std::move(backend)) {
  // Sleep's default granularity (15.6 ms on Windows) is coarser than a frame.
  timeBeginPeriod(1);
}

SharedDisplay::~SharedDisplay() {
  timeEndPeriod(1);
}

void SharedDisplay::ForgetScreen() {
  primaryEntries_.reset();
  contents_.AllLost();
}

void SharedDisplay::SetMode(const DisplayMode& mode) {
  ForgetScreen();
  Check(directDraw_->SetDisplayMode(mode.width, mode.height, mode.bitsPerPixel, mode.refreshRate,
                                    mode.flags),
        "SetDisplayMode", ModeText(mode.width, mode.height, mode.bitsPerPixel, mode.refreshRate));
  mode_ = mode;
  DDSURFACEDESC2 current{};
  current.dwSize = sizeof current;
  if (SUCCEEDED(directDraw_->GetDisplayMode(&current))) {
    pacer_.SetRefreshRate(current.dwRefreshRate);
  }
}

void SharedDisplay::RestoreMode() {
  ForgetScreen();
  Check(directDraw_->RestoreDisplayMode(), "RestoreDisplayMode");
  mode_.reset();
}

void SharedDisplay::ReassertMode() {
  if (!mode_) return;
  DDSURFACEDESC2 current{};
  current.dwSize = sizeof current;
  if (FAILED(directDraw_->GetDisplayMode(&current))) return;
  if (current.dwWidth != mode_->width || current.dwHeight != mode_->height ||
      current.ddpfPixelFormat.dwRGBBitCount != mode_->bitsPerPixel) {
    SetMode(*mode_);
  }
}

bool SharedDisplay::IsPrimary(const IDirectDrawSurface7* surface) const {
  const auto primary = primary_.lock();
  return primary && primary.get() == surface;
}

bool SharedDisplay::PrimaryLost() const {
  const auto primary = primary_.lock();
  return !primary || primary->IsLost() != DD_OK;
}

void SharedDisplay::TrackBackBuffer(const std::shared_ptr<IDirectDrawSurface7>& surface) {
  backBuffer_ = surface;
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  if (SUCCEEDED(surface->GetSurfaceDesc(&desc))) {
    backBufferSize_ = RECT{0, 0, static_cast<LONG>(desc.dwWidth), static_cast<LONG>(desc.dwHeight)};
  }
}

bool SharedDisplay::IsBackBuffer(const IDirectDrawSurface7* surface) const {
  const auto back = backBuffer_.lock();
  return back && back.get() == surface;
}

bool SharedDisplay::CoversBackBuffer(DWORD x, DWORD y, const RECT& rect) const {
  return x == 0 && y == 0 && rect.left == 0 && rect.top == 0 &&
         rect.right == backBufferSize_.right && rect.bottom == backBufferSize_.bottom &&
         rect.right > 0 && rect.bottom > 0;
}

// The program installs a new palette every frame, mostly with the colours
// already on screen, and under Wine each install redraws the whole screen:
// an install of the same colours on a primary that is not lost is left out.
//
// While the surfaces are lost DirectDraw refuses the install, which the
// frame loop would take for a fatal failure before its presentation step
// could wait for exclusive mode to come back. The palette is kept instead
// and installed by the restore.
HRESULT SharedDisplay::SetPrimaryPalette(IDirectDrawSurface7& primary,
                                         std::shared_ptr<IDirectDrawPalette> palette,
                                         const PaletteTable* entries) {
  const bool lost = primary.IsLost() == DDERR_SURFACELOST;
  if (!lost && entries != nullptr && primaryEntries_ && *primaryEntries_ == *entries) {
    return DD_OK;
  }
  primaryEntries_.reset();
  const HRESULT status = lost ? DDERR_SURFACELOST : primary.SetPalette(palette.get());
  if (status == DDERR_SURFACELOST) {
    deferredPalette_ = std::move(palette);
    return DD_OK;
  }
  if (SUCCEEDED(status) && entries != nullptr) primaryEntries_ = *entries;
  return status;
}

void SharedDisplay::RestoreAllSurfaces() {
  ForgetScreen();
  ReassertMode();
  Check(directDraw_->RestoreAllSurfaces(), "RestoreAllSurfaces");
  const auto primary = primary_.lock();
  if (primary && deferredPalette_) {
    Check(primary->SetPalette(deferredPalette_.get()), "RestoreAllSurfaces");
  }
  deferredPalette_.reset();
}

// Exclusive mode can be lost and regained between two questions; the
// surfaces then stay lost although the API answers DD_OK. So while the
// primary is lost the answers alternate: "lost", which the frame loop's wait
// sees, then the API's own, which lets the loop go on to restore.
HRESULT SharedDisplay::TestCooperativeLevel() {
  HRESULT answer = directDraw_->TestCooperativeLevel();
  if (answer == DD_OK && lastAnswerOk_) {
    if (auto primary = primary_.lock()) {
      const HRESULT lost = primary->IsLost();
      if (lost == DDERR_SURFACELOST) answer = lost;
    }
  }
  lastAnswerOk_ = answer == DD_OK;
  backend_->waitingForExclusiveMode = !lastAnswerOk_;
  if (!lastAnswerOk_) ForgetScreen();
  return answer;
}

void SharedDisplay::WaitForFrameSlot() {
  const std::int64_t delay = pacer_.Delay(NowMicros());
  if (delay >= 1000) Sleep(static_cast<DWORD>(delay / 1000));
}

}  // namespace huevane::platform::win32

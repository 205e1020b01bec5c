/*
 * Drives the DirectDraw screen: exclusive mode, display mode, flip chain, palette and pictures.
 * CreateFlipChain must run before colours are set or frames shown; then CopyToBackBuffer fills the
 * back buffer and Flip shows it. The mode and palette are remembered once DirectDraw accepts them,
 * so RestoreSurfaces can put both back after a loss. Failed actions throw through Check, while the
 * state queries answer with a plain value.
 */
#include "platform/win32/win32_screen.h"

#include <mmsystem.h>

#include <string>
#include <utility>

#include "platform/core/requests.h"
#include "platform/failure.h"
#include "platform/win32/com_ptr.h"
#include "platform/win32/hresult.h"
#include "platform/win32/mode_text.h"
#include "platform/win32/native_records.h"
#include "platform/win32/surface_pixels.h"

namespace huevane::platform::win32 {
namespace {

// The core holds this through its base type; CopyToBackBuffer casts it back to reach the surface.
struct Win32Picture final : core::ScreenPicture {
  std::shared_ptr<IDirectDrawSurface7> surface;
};

// The caller names the operation, so a failure reports the step it was part of instead of a bare
// CreateSurface.
std::shared_ptr<IDirectDrawSurface7> CreateNative(IDirectDraw7& directDraw,
                                                  const SurfaceDesc& request,
                                                  const char* operation) {
  DDSURFACEDESC2 native = ToNative(request);
  IDirectDrawSurface7* surface = nullptr;
  Check(directDraw.CreateSurface(&native, &surface, nullptr), operation);
  return AdoptCom(surface);
}

}  // namespace

Win32Screen::Win32Screen(std::shared_ptr<IDirectDraw7> directDraw, HWND window)
    : directDraw_(std::move(directDraw)), window_(window) {
  // Sleep's default granularity (15.6 ms on Windows) is coarser than a frame.
  timeBeginPeriod(1);
}

Win32Screen::~Win32Screen() {
  // Each timeBeginPeriod needs a matching timeEndPeriod with the same value.
  timeEndPeriod(1);
}

void Win32Screen::SetExclusive(bool exclusive) {
  // DirectDraw accepts DDSCL_EXCLUSIVE only together with DDSCL_FULLSCREEN.
  const DWORD flags =
      exclusive ? DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX : DDSCL_NORMAL;
  Check(directDraw_->SetCooperativeLevel(window_, flags), "SetCooperativeLevel");
}

void Win32Screen::SetMode(const core::DisplayMode& mode) {
  // A refresh rate of 0 leaves the choice to the driver, and ModeText then leaves it out of the
  // message.
  Check(directDraw_->SetDisplayMode(mode.width, mode.height, mode.bitsPerPixel, 0, 0),
        "SetDisplayMode", ModeText(mode.width, mode.height, mode.bitsPerPixel, 0));
  // Reached only when the mode was accepted, so ReassertMode cannot repeat a refused one.
  mode_ = mode;
  modeSet_ = true;
}

void Win32Screen::RestoreMode() {
  // Cleared before the call, so that even if restoring fails, a later RestoreSurfaces does not
  // bring the old mode back.
  modeSet_ = false;
  Check(directDraw_->RestoreDisplayMode(), "RestoreDisplayMode");
}

int Win32Screen::RefreshRate() {
  DDSURFACEDESC2 current{};
  current.dwSize = sizeof current;
  // A failed query is no error here: 0 tells the caller that no rate is known.
  if (FAILED(directDraw_->GetDisplayMode(&current))) return 0;
  return static_cast<int>(current.dwRefreshRate);
}

bool Win32Screen::ExclusiveHeld() {
  return directDraw_->TestCooperativeLevel() == DD_OK;
}

// DirectDraw answers DD_OK as soon as the focus is back, while the surfaces
// stay lost until restored.
bool Win32Screen::SurfacesLost() {
  // Before CreateFlipChain there is no primary, and the answer is false.
  return primary_ && primary_->IsLost() == DDERR_SURFACELOST;
}

void Win32Screen::ReassertMode() {
  if (!modeSet_) return;
  DDSURFACEDESC2 current{};
  current.dwSize = sizeof current;
  if (FAILED(directDraw_->GetDisplayMode(&current))) return;
  // With 640x480 at 8 bits asked for and the display found at 32, the depth differs and the mode
  // is set again. A matching mode is left alone, which spares a needless switch.
  if (current.dwWidth != mode_.width || current.dwHeight != mode_.height ||
      current.ddpfPixelFormat.dwRGBBitCount != mode_.bitsPerPixel) {
    SetMode(mode_);
  }
}

void Win32Screen::RestoreSurfaces() {
  // The mode goes first, because DirectDraw refuses to restore surfaces that were created in a
  // different one.
  ReassertMode();
  Check(directDraw_->RestoreAllSurfaces(), "RestoreAllSurfaces");
  // A restored primary has lost its palette.
  if (primary_ && palette_) {
    Check(primary_->SetPalette(palette_.get()), "RestoreAllSurfaces");
  }
}

void Win32Screen::CreateFlipChain() {
  primary_ = CreateNative(*directDraw_, core::FlipChainRequest(), "CreateSurface");
  DDSCAPS2 caps = ToNative(core::kBackBufferCaps);
  IDirectDrawSurface7* back = nullptr;
  // The back buffer was created along with the primary. This call finds it and adds a reference,
  // which back_ then owns.
  Check(primary_->GetAttachedSurface(&caps, &back), "GetAttachedSurface");
  back_ = AdoptCom(back);
}

std::shared_ptr<core::ScreenPicture> Win32Screen::CreatePicture(bmp::GreyPicture picture) {
  static constexpr char kOperation[] = "CreateSurfaceFromFile";
  auto native = CreateNative(*directDraw_, core::PictureRequest(), kOperation);
  DDSURFACEDESC2 locked{};
  locked.dwSize = sizeof locked;
  Check(native->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr), kOperation);
  // The depth is read from the locked surface itself, since a surface can take on the display's
  // format. Copying one-byte indices is only right at 8 bits.
  const DWORD bits = locked.ddpfPixelFormat.dwRGBBitCount;
  if (bits == 8) {
    CopyIndices(picture.indices, picture.width, picture.height,
                SurfaceRows{static_cast<std::uint8_t*>(locked.lpSurface), locked.lPitch,
                            locked.dwWidth, locked.dwHeight});
  }
  // Unlocked before the depth is judged, so the throw below does not leave the surface locked.
  Check(native->Unlock(nullptr), kOperation);
  if (bits != 8) {
    throw Failure(kOperation, DDERR_INVALIDPIXELFORMAT,
                  "the surface has " + std::to_string(bits) + " bits per pixel, not 8");
  }
  auto ours = std::make_shared<Win32Picture>();
  ours->surface = std::move(native);
  return ours;
}

void Win32Screen::SetColours(const PaletteTable& colours) {
  PALETTEENTRY native[256];
  for (std::size_t i = 0; i < colours.size(); ++i) {
    native[i] = PALETTEENTRY{colours[i].peRed, colours[i].peGreen, colours[i].peBlue, 0};
  }
  IDirectDrawPalette* created = nullptr;
  // Without DDPCAPS_ALLOW256 DirectDraw would keep entries 0 and 255 for itself, as black and
  // white.
  Check(directDraw_->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, native, &created, nullptr),
        "SetPalette");
  auto palette = AdoptCom(created);
  Check(primary_->SetPalette(palette.get()), "SetPalette");
  // The old palette is let go only after the new one is on the primary, so a failure keeps the
  // last good one for RestoreSurfaces.
  palette_ = std::move(palette);
}

// The core hands back only pictures this screen made.
void Win32Screen::CopyToBackBuffer(const core::ScreenPicture& picture) {
  const auto& source = static_cast<const Win32Picture&>(picture).surface;
  // The right and bottom edges are exclusive, so this covers the full mode size. BltFast neither
  // scales nor clips, so the picture must be at least that large.
  RECT whole{0, 0, static_cast<LONG>(mode_.width), static_cast<LONG>(mode_.height)};
  Check(back_->BltFast(0, 0, source.get(), &whole, DDBLTFAST_WAIT), "BltFast");
}

void Win32Screen::Flip(bool /*repaintAll: DirectDraw shows the whole surface*/) {
  // Flipping swaps the memory behind the two surface objects, not the objects, so back_ stays the
  // surface to draw on next. The flag makes the call wait while an earlier flip or blit is still
  // running.
  Check(primary_->Flip(nullptr, DDFLIP_WAIT), "Flip");
}

}  // namespace huevane::platform::win32

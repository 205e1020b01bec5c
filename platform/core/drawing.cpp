/*
 * Implements the program's drawing interfaces on top of one shared Display. Creation runs from the
 * DirectX object to the drawing object, and from there to surfaces and palettes. Each call is
 * first compared with the requests that are supported, and anything else is refused before the
 * display is touched. What passes goes to the Display, which does the work and keeps the state
 * that surfaces have in common, such as the loss of exclusive mode.
 */
#include "platform/core/drawing.h"

#include <string>
#include <utility>

#include "platform/constants.h"
#include "platform/core/display.h"
#include "platform/core/requests.h"
#include "platform/failure.h"

namespace huevane::platform::core {
namespace {

// Holds its own copy of the colours, so later changes to the caller's table do not reach it.
// SetPalette also uses this type to recognise palettes made here.
class CorePalette final : public DirectDrawPalette {
 public:
  explicit CorePalette(const PaletteTable& entries) : entries_(entries) {}
  const PaletteTable& entries() const { return entries_; }

 private:
  // A palette object's colours never change: the interface has no way to.
  PaletteTable entries_;
};

// One class serves all three kinds of surface, and kind_ decides which calls are accepted:
// attaching and flipping for the primary, blitting for the back buffer. A picture surface serves
// as the source of a blit.
class CoreSurface final : public DirectDrawSurface7 {
 public:
  enum class Kind { kPrimary, kBackBuffer, kPicture };

  CoreSurface(std::shared_ptr<Display> display, Kind kind,
              std::shared_ptr<LoadedPicture> picture = nullptr)
      : display_(std::move(display)), kind_(kind), picture_(std::move(picture)) {
    if (kind_ == Kind::kPrimary) {
      // Made together with the primary, so each GetAttachedSurface call returns the same object.
      // The recursion ends here, since a back buffer creates no further surface.
      backBuffer_ = std::make_shared<CoreSurface>(display_, Kind::kBackBuffer);
    }
  }

  std::shared_ptr<DirectDrawSurface7> GetAttachedSurface(const SurfaceCaps& caps) override {
    // The request is checked before the loss, so an unsupported request is refused as such even
    // while the surfaces are lost.
    if (kind_ != Kind::kPrimary || caps != kBackBufferCaps) {
      Refuse("GetAttachedSurface", "anything but the primary surface's back buffer");
    }
    CheckNotLost("GetAttachedSurface");
    return backBuffer_;
  }

  void GetSurfaceDesc(SurfaceDesc& desc) override {
    CheckNotLost("GetSurfaceDesc");
    // Cleared first, so that nothing the caller left in the description survives in members that
    // dwFlags does not mark as valid.
    desc = SurfaceDesc{};
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
    // The program's mode gives the size for all kinds: the buffers are as large as the mode, and
    // pictures are loaded at that size.
    desc.dwWidth = kProgramMode.width;
    desc.dwHeight = kProgramMode.height;
    desc.ddpfPixelFormat = {DDPF_PALETTEINDEXED8, kProgramMode.bitsPerPixel};
    switch (kind_) {
      case Kind::kPrimary:
        desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = 1;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        break;
      case Kind::kBackBuffer:
        desc.ddsCaps.dwCaps = DDSCAPS_BACKBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        break;
      case Kind::kPicture:
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        break;
    }
  }

  void SetPalette(const std::shared_ptr<DirectDrawPalette>& palette) override {
    // The cast gives null for a null palette as well as for a foreign one, so both are refused.
    // The use of ours further down relies on Refuse not returning.
    auto* ours = dynamic_cast<const CorePalette*>(palette.get());
    if (ours == nullptr) Refuse("SetPalette", "a palette this display did not make");
    if (kind_ == Kind::kBackBuffer) Refuse("SetPalette", "a palette on the back buffer");
    // A picture only keeps it: the screen shows the primary's colours.
    palette_ = palette;
    // There is no loss check here, unlike in the other calls: the display keeps the colours during
    // a loss and installs them on restore.
    if (kind_ == Kind::kPrimary) display_->SetColours(ours->entries());
  }

  std::int32_t BltFast(std::int32_t x, std::int32_t y,
                       const std::shared_ptr<DirectDrawSurface7>& source, const Rect& sourceRect,
                       std::uint32_t flags) override {
    const Rect whole{0, 0, static_cast<std::int32_t>(kProgramMode.width),
                     static_cast<std::int32_t>(kProgramMode.height)};
    // Only a full copy is accepted, because the display tracks a buffer's content as one number. A
    // partial copy would leave a mixture that no single picture's number describes.
    if (kind_ != Kind::kBackBuffer || x != 0 || y != 0 || sourceRect != whole ||
        flags != DDBLTFAST_WAIT) {
      Refuse("BltFast", "anything but a whole picture to the back buffer at (0, 0), waiting; got " +
                            Describe(sourceRect) + " at (" + std::to_string(x) + ", " +
                            std::to_string(y) + "), flags " + std::to_string(flags));
    }
    // No picture after a failed reload: the program's own case, a failure.
    if (source == nullptr) {
      throw Failure("BltFast", status::kInvalidParams, "there is no picture to copy");
    }
    auto* from = dynamic_cast<const CoreSurface*>(source.get());
    // The display must be the same object: content numbers are counted per display, so equal
    // numbers from two displays would not mean equal pixels.
    if (from == nullptr || from->kind_ != Kind::kPicture || from->display_ != display_) {
      Refuse("BltFast", "a source other than a picture of this display");
    }
    display_->CopyToBackBuffer(*from->picture_);
    // Failures leave as exceptions, so the only status ever returned is success.
    return DD_OK;
  }

  void Flip(const std::shared_ptr<DirectDrawSurface7>& target, std::uint32_t flags) override {
    // The target must be null, which leaves the choice of buffer to the chain; with a single back
    // buffer there is only one.
    if (kind_ != Kind::kPrimary || target != nullptr || flags != DDFLIP_WAIT) {
      Refuse("Flip", "anything but the primary surface to its back buffer, waiting");
    }
    display_->Flip();
  }

 private:
  // For calls that only describe or hand out surfaces. Blits and flips are not checked here, since
  // the display tests for the loss itself.
  void CheckNotLost(const char* operation) const {
    if (display_->surfacesLost()) {
      throw Failure(operation, status::kSurfaceLost,
                    "the surface was lost with exclusive mode; restore it first");
    }
  }

  std::shared_ptr<Display> display_;
  Kind kind_;
  // Set for pictures only; null for the primary and the back buffer.
  std::shared_ptr<LoadedPicture> picture_;
  std::shared_ptr<CoreSurface> backBuffer_;  // the primary's
  std::shared_ptr<DirectDrawPalette> palette_;
};

// Checks each request and passes it on to the display. The order matters: the display mode must be
// set before the flip chain is created, and a second chain is refused while the first primary
// surface is alive.
class CoreDirectDraw final : public DirectDraw7 {
 public:
  explicit CoreDirectDraw(std::shared_ptr<Display> display) : display_(std::move(display)) {}

  void SetCooperativeLevel(WindowHandle window, std::uint32_t flags) override {
    if (window != display_->window()) Refuse("SetCooperativeLevel", "a window of another program");
    // The flags are compared as a whole, so a further bit or a missing one is refused instead of
    // being ignored.
    if (flags == (DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX)) {
      display_->SetExclusive(true);
    } else if (flags == DDSCL_NORMAL) {
      display_->SetExclusive(false);
    } else {
      Refuse("SetCooperativeLevel", "flags " + std::to_string(flags));
    }
  }

  void SetDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                      std::int32_t refreshRate, std::uint32_t flags) override {
    if (width != static_cast<std::int32_t>(kProgramMode.width) ||
        height != static_cast<std::int32_t>(kProgramMode.height) ||
        bitsPerPixel != static_cast<std::int32_t>(kProgramMode.bitsPerPixel) || refreshRate != 0 ||
        flags != 0) {
      Refuse("SetDisplayMode", std::to_string(width) + "x" + std::to_string(height) + "x" +
                                   std::to_string(bitsPerPixel) + " at " +
                                   std::to_string(refreshRate) + " Hz, flags " +
                                   std::to_string(flags));
    }
    display_->SetMode();
  }

  void RestoreDisplayMode() override { display_->RestoreMode(); }

  std::shared_ptr<DirectDrawSurface7> CreateSurface(const SurfaceDesc& desc) override {
    if (desc != FlipChainRequest()) Refuse("CreateSurface", Describe(desc));
    if (!display_->modeSet()) Refuse("CreateSurface", "a flip chain before the display mode");
    // Only a weak pointer is kept, so this object does not hold the primary alive. Once the
    // program releases that surface, a new chain may be created.
    if (!primary_.expired()) Refuse("CreateSurface", "a second flip chain");
    display_->CreateFlipChain();
    auto primary = std::make_shared<CoreSurface>(display_, CoreSurface::Kind::kPrimary);
    primary_ = primary;
    return primary;
  }

  std::shared_ptr<DirectDrawPalette> CreatePalette(std::uint32_t flags,
                                                   const PaletteTable& entries) override {
    if (flags != PaletteRequestFlags()) Refuse("CreatePalette", "flags " + std::to_string(flags));
    // This call marks the start of a frame pass, so it may wait for a refresh before returning.
    // The flags are checked first, so a refused request does not count as a pass.
    display_->BeginPass();
    return std::make_shared<CorePalette>(entries);
  }

  std::shared_ptr<DirectDrawSurface7> CreateSurfaceFromFile(const std::string& fileName,
                                                            const SurfaceDesc& desc) override {
    if (desc != PictureRequest()) Refuse("CreateSurfaceFromFile", Describe(desc));
    // The file is decoded in memory before the display is involved, so an unreadable picture
    // leaves the screen and its list of pictures as they were. The size passed in makes every
    // picture fit a whole-screen blit.
    bmp::GreyPicture picture =
        bmp::LoadGreyPicture(fileName, kProgramMode.width, kProgramMode.height);
    return std::make_shared<CoreSurface>(display_, CoreSurface::Kind::kPicture,
                                         display_->LoadPicture(std::move(picture)));
  }

  std::int32_t TestCooperativeLevel() override { return display_->TestCooperativeLevel(); }
  void RestoreAllSurfaces() override { display_->RestoreAllSurfaces(); }

 private:
  std::shared_ptr<Display> display_;
  std::weak_ptr<CoreSurface> primary_;
};

class CoreDirectX final : public DirectX7 {
 public:
  explicit CoreDirectX(std::shared_ptr<Session> session) : session_(std::move(session)) {}

  std::shared_ptr<DirectDraw7> DirectDrawCreate(const std::string& guid) override {
    // An empty name is the only one accepted; there is no choice between devices.
    if (!guid.empty()) Refuse("DirectDrawCreate", "the display device \"" + guid + "\"");
    auto display = std::make_shared<Display>(session_, session_->backend->CreateScreen());
    // The session gets the display before the pointer is moved into the drawing object on the next
    // line, which leaves it empty.
    session_->display = display;
    return std::make_shared<CoreDirectDraw>(std::move(display));
  }

 private:
  std::shared_ptr<Session> session_;
};

}  // namespace

// The program gets only the interface. The session is shared with every display made through it.
std::shared_ptr<DirectX7> MakeDirectX(std::shared_ptr<Session> session) {
  return std::make_shared<CoreDirectX>(std::move(session));
}

}  // namespace huevane::platform::core

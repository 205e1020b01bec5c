/*
 * Puts the program's drawing interfaces on native DirectDraw 7. Root opens a device, and the
 * DirectDraw object it returns makes the surfaces and palettes, which hold their native COM object
 * beside that device's SharedDisplay. The display learns which surface is the primary when it is
 * created, and which is the back buffer when the primary is asked for it, so both calls come
 * before the blits and flips that rely on them. Blits tell the display's ContentTracker what the
 * back buffer holds, and a flip that would change nothing becomes a wait for the frame slot.
 */
#include "platform/win32/directdraw_objects.h"

// clang-format off
#include <windows.h>
#include <ddraw.h>
// clang-format on

#include <optional>
#include <string>
#include <utility>

#include "platform/bmp/picture.h"
#include "platform/failure.h"
#include "platform/win32/com_ptr.h"
#include "platform/win32/content_tracker.h"
#include "platform/win32/hresult.h"
#include "platform/win32/native_records.h"
#include "platform/win32/shared_display.h"
#include "platform/win32/surface_pixels.h"

namespace huevane::platform::win32 {
namespace {

// Keeps its entries beside the native palette, so that SetPalette can give the display the colours
// without reading them back from DirectDraw.
class Palette final : public DirectDrawPalette {
 public:
  Palette(std::shared_ptr<SharedDisplay> display, std::shared_ptr<IDirectDrawPalette> native,
          const PaletteTable& entries)
      : display_(std::move(display)), native_(std::move(native)), entries_(entries) {}
  const std::shared_ptr<IDirectDrawPalette>& native() const { return native_; }
  const PaletteTable& entries() const { return entries_; }

 private:
  // Declared before native_: members are destroyed in reverse order, so the hold on the native
  // palette goes before the hold on the display.
  std::shared_ptr<SharedDisplay> display_;
  std::shared_ptr<IDirectDrawPalette> native_;
  // The object's colours never change: the interface has no way to.
  PaletteTable entries_;
};

class Surface final : public DirectDrawSurface7 {
 public:
  Surface(std::shared_ptr<SharedDisplay> display, std::shared_ptr<IDirectDrawSurface7> native,
          ContentTracker::Tag content = ContentTracker::kUnknown)
      : display_(std::move(display)), native_(std::move(native)), content_(content) {}

  IDirectDrawSurface7& native() { return *native_; }

  std::shared_ptr<DirectDrawSurface7> GetAttachedSurface(const SurfaceCaps& caps) override {
    DDSCAPS2 nativeCaps = ToNative(caps);
    IDirectDrawSurface7* attached = nullptr;
    Check(native_->GetAttachedSurface(&nativeCaps, &attached), "GetAttachedSurface");
    auto held = AdoptCom(attached);
    if ((caps.dwCaps & DDSCAPS_BACKBUFFER) != 0 && display_->IsPrimary(native_.get())) {
      display_->TrackBackBuffer(held);
    }
    // Each call makes a new wrapper, so two of them can stand for one native surface. That is why
    // the display is asked about native pointers and not about wrappers. The new wrapper's content
    // is unknown.
    return std::make_shared<Surface>(display_, std::move(held));
  }

  void GetSurfaceDesc(SurfaceDesc& desc) override {
    DDSURFACEDESC2 native{};
    // DirectDraw tells the version of the record by its size and refuses one whose dwSize is not
    // set.
    native.dwSize = sizeof native;
    Check(native_->GetSurfaceDesc(&native), "GetSurfaceDesc");
    desc = FromNative(native);
  }

  void SetPalette(const std::shared_ptr<DirectDrawPalette>& palette) override {
    const Palette* ours = nullptr;
    // A null palette is allowed and detaches the current one. A palette of another class has no
    // native object to pass on and is refused.
    if (palette) {
      ours = dynamic_cast<const Palette*>(palette.get());
      if (ours == nullptr) Check(DDERR_INVALIDOBJECT, "SetPalette");
    }
    std::shared_ptr<IDirectDrawPalette> nativePalette;
    if (ours != nullptr) nativePalette = ours->native();
    // The primary's palette goes through the display, together with its entries; any other surface
    // takes the native palette directly.
    const HRESULT status =
        display_->IsPrimary(native_.get())
            ? display_->SetPrimaryPalette(*native_, std::move(nativePalette),
                                          ours != nullptr ? &ours->entries() : nullptr)
            : native_->SetPalette(nativePalette.get());
    Check(status, "SetPalette");
  }

  std::int32_t BltFast(std::int32_t x, std::int32_t y,
                       const std::shared_ptr<DirectDrawSurface7>& source, const Rect& sourceRect,
                       std::uint32_t flags) override {
    // A null source, or one of another class, leaves from null. The blit then fails without a
    // native call, and the success test further down keeps from->content_ from being read.
    auto* from = dynamic_cast<Surface*>(source.get());
    RECT rect = ToNative(sourceRect);
    const auto atX = static_cast<DWORD>(x);
    const auto atY = static_cast<DWORD>(y);
    const HRESULT status = from == nullptr
                               ? DDERR_INVALIDPARAMS
                               : native_->BltFast(atX, atY, &from->native(), &rect, flags);
    ContentTracker& contents = display_->contents();
    if (display_->IsBackBuffer(native_.get())) {
      // The source's tag describes the back buffer only if the blit replaced every pixel. After a
      // partial or failed blit the buffer may hold a mixture, so it counts as unknown.
      if (SUCCEEDED(status) && display_->CoversBackBuffer(atX, atY, rect)) {
        contents.BackFilledWith(from->content_);
      } else {
        contents.BackChanged();
      }
    } else if (display_->IsPrimary(native_.get())) {
      contents.FrontChanged();
    }
    // A frame whose blit fails still takes its slot: the program then skips
    // the flip, and its loop must not spin.
    if (FAILED(status)) display_->WaitForFrameSlot();
    Check(status, "BltFast");
    return status;
  }

  void Flip(const std::shared_ptr<DirectDrawSurface7>& target, std::uint32_t flags) override {
    IDirectDrawSurface7* nativeTarget = nullptr;
    if (target) {
      auto* ours = dynamic_cast<Surface*>(target.get());
      if (ours == nullptr) Check(DDERR_INVALIDOBJECT, "Flip");
      nativeTarget = &ours->native();
    }
    ContentTracker& contents = display_->contents();
    // With a picture tagged 1 blitted on every frame, the first flip leaves front 1 and back
    // unknown; the next blit makes both 1, and that flip is left out. A lost primary still goes to
    // the native Flip, so that the loss is reported. A flip that is left out takes its frame slot
    // all the same, or the loop would run unpaced.
    if (nativeTarget == nullptr && display_->IsPrimary(native_.get()) &&
        contents.FlipWouldShowTheSame() && !display_->PrimaryLost()) {
      display_->WaitForFrameSlot();
      return;
    }
    const HRESULT status = native_->Flip(nativeTarget, flags);
    // Only a successful flip without a named target is known to swap the two tracked buffers.
    // Otherwise every earlier tag is dropped: if the newest was 1, the first valid one becomes 2,
    // and a later blit of picture 1 counts as unknown.
    if (SUCCEEDED(status) && nativeTarget == nullptr) {
      contents.Flipped();
    } else {
      contents.AllLost();
    }
    // Waits before the check, so that a failed flip is paced too.
    display_->WaitForFrameSlot();
    Check(status, "Flip");
  }

 private:
  std::shared_ptr<SharedDisplay> display_;
  std::shared_ptr<IDirectDrawSurface7> native_;
  // What a picture surface holds; nothing else is tagged.
  ContentTracker::Tag content_;
};

class DirectDraw final : public DirectDraw7 {
 public:
  explicit DirectDraw(std::shared_ptr<SharedDisplay> display) : display_(std::move(display)) {}

  void SetCooperativeLevel(WindowHandle window, std::uint32_t flags) override {
    Check(display_->native().SetCooperativeLevel(reinterpret_cast<HWND>(window), flags),
          "SetCooperativeLevel");
  }

  void SetDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                      std::int32_t refreshRate, std::uint32_t flags) override {
    display_->SetMode(DisplayMode{static_cast<DWORD>(width), static_cast<DWORD>(height),
                                  static_cast<DWORD>(bitsPerPixel), static_cast<DWORD>(refreshRate),
                                  flags});
  }

  void RestoreDisplayMode() override { display_->RestoreMode(); }

  std::shared_ptr<DirectDrawSurface7> CreateSurface(const SurfaceDesc& desc) override {
    return std::make_shared<Surface>(display_, CreateNative(desc, "CreateSurface"));
  }

  std::shared_ptr<DirectDrawPalette> CreatePalette(std::uint32_t flags,
                                                   const PaletteTable& entries) override {
    PALETTEENTRY native[256];
    // The table must have no more entries than the 256 of the native array.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      native[i] =
          PALETTEENTRY{entries[i].peRed, entries[i].peGreen, entries[i].peBlue, entries[i].peFlags};
    }
    IDirectDrawPalette* palette = nullptr;
    Check(display_->native().CreatePalette(flags, native, &palette, nullptr), "CreatePalette");
    return std::make_shared<Palette>(display_, AdoptCom(palette), entries);
  }

  std::shared_ptr<DirectDrawSurface7> CreateSurfaceFromFile(const std::string& fileName,
                                                            const SurfaceDesc& desc) override {
    static constexpr char kOperation[] = "CreateSurfaceFromFile";
    // The caller's size counts only when both width and height are flagged; with one missing, the
    // loader gets 0 for both.
    const bool sized = (desc.dwFlags & DDSD_WIDTH) != 0 && (desc.dwFlags & DDSD_HEIGHT) != 0;
    const bmp::GreyPicture picture = bmp::LoadGreyPicture(fileName, sized ? desc.dwWidth : 0,
                                                          sized ? desc.dwHeight : 0, kOperation);

    // The surface is made at the size of the loaded picture, whatever size the caller's
    // description gave.
    SurfaceDesc request = desc;
    request.dwFlags |= DDSD_WIDTH | DDSD_HEIGHT;
    request.dwWidth = picture.width;
    request.dwHeight = picture.height;
    auto native = CreateNative(request, kOperation);

    DDSURFACEDESC2 locked{};
    locked.dwSize = sizeof locked;
    Check(native->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr), kOperation);
    const DWORD bits = locked.ddpfPixelFormat.dwRGBBitCount;
    if (bits == 8) {
      // Rows in the surface lie lPitch bytes apart, which can be more than the width, so the
      // indices cannot go over as one block.
      CopyIndices(picture.indices, picture.width, picture.height,
                  SurfaceRows{static_cast<std::uint8_t*>(locked.lpSurface), locked.lPitch,
                              locked.dwWidth, locked.dwHeight});
    }
    Check(native->Unlock(nullptr), kOperation);
    // The wrong depth is reported only after Unlock, because throwing earlier would leave the
    // surface locked.
    if (bits != 8) {
      throw Failure(kOperation, DDERR_INVALIDPIXELFORMAT,
                    "the surface has " + std::to_string(bits) + " bits per pixel, not 8");
    }
    // Every load takes a new tag, even for a file loaded before, so equal tags mean pixels from
    // the same load.
    return std::make_shared<Surface>(display_, std::move(native),
                                     display_->contents().NewContent());
  }

  std::int32_t TestCooperativeLevel() override { return display_->TestCooperativeLevel(); }

  void RestoreAllSurfaces() override { display_->RestoreAllSurfaces(); }

 private:
  std::shared_ptr<IDirectDrawSurface7> CreateNative(const SurfaceDesc& desc,
                                                    const char* operation) {
    DDSURFACEDESC2 native = ToNative(desc);
    IDirectDrawSurface7* surface = nullptr;
    Check(display_->native().CreateSurface(&native, &surface, nullptr), operation);
    auto held = AdoptCom(surface);
    // Both ways of creating a surface pass through here, so a primary is tracked whichever one
    // made it.
    if ((desc.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) != 0) display_->TrackPrimary(held);
    return held;
  }

  std::shared_ptr<SharedDisplay> display_;
};

class Root final : public DirectX7 {
 public:
  explicit Root(std::shared_ptr<BackendState> backend) : backend_(std::move(backend)) {}

  std::shared_ptr<DirectDraw7> DirectDrawCreate(const std::string& guid) override {
    static constexpr char kOperation[] = "DirectDrawCreate";
    GUID device{};
    GUID* devicePointer = nullptr;
    if (!guid.empty()) {
      // Widening char by char is enough, since a written GUID is plain ASCII; other text is
      // refused by IIDFromString.
      const std::wstring wide(guid.begin(), guid.end());
      if (FAILED(IIDFromString(wide.c_str(), &device))) {
        throw Failure(kOperation, DDERR_INVALIDDIRECTDRAWGUID, "not a device identifier: " + guid);
      }
      devicePointer = &device;
    }
    // The cast to IDirectDraw7 below is right because that interface is the one asked for by its
    // IID.
    void* created = nullptr;
    Check(DirectDrawCreateEx(devicePointer, &created, IID_IDirectDraw7, nullptr), kOperation);
    auto directDraw = AdoptCom(static_cast<IDirectDraw7*>(created));
    return std::make_shared<DirectDraw>(
        std::make_shared<SharedDisplay>(std::move(directDraw), backend_));
  }

 private:
  std::shared_ptr<BackendState> backend_;
};

}  // namespace

// Each device opened through the returned object gets its own SharedDisplay, but they all share
// this one backend state.
std::shared_ptr<DirectX7> MakeDirectX(std::shared_ptr<BackendState> backend) {
  return std::make_shared<Root>(std::move(backend));
}

}  // namespace huevane::platform::win32

// Surfaces and palettes of the emulated display: 8-bit index buffers of our
// own, presented through the window only by the primary surface's Flip.
#pragma once

#include <memory>

#include "platform/directdraw.h"
#include "platform/sdl/screen.h"
#include "platform/sdl/surface_buffer.h"

namespace huevane::platform::sdl {

class SdlPalette final : public DirectDrawPalette {
 public:
  SdlPalette(const std::shared_ptr<Screen>& owner, const PaletteTable& entries)
      : owner_(owner), entries_(entries) {}

  const PaletteTable& entries() const { return entries_; }
  bool MadeFor(const std::shared_ptr<Screen>& screen) const { return owner_.lock() == screen; }

 private:
  std::weak_ptr<Screen> owner_;
  PaletteTable entries_;
};

class SdlSurface final : public DirectDrawSurface7 {
 public:
  enum class Kind { kPrimary, kBackBuffer, kOffscreen };

  SdlSurface(std::shared_ptr<Screen> screen, Kind kind, std::shared_ptr<SurfaceBuffer> buffer,
             std::shared_ptr<SdlSurface> backBuffer = nullptr)
      : screen_(std::move(screen)),
        kind_(kind),
        buffer_(std::move(buffer)),
        backBuffer_(std::move(backBuffer)) {}

  std::shared_ptr<DirectDrawSurface7> GetAttachedSurface(const SurfaceCaps& caps) override;
  void GetSurfaceDesc(SurfaceDesc& desc) override;
  void SetPalette(const std::shared_ptr<DirectDrawPalette>& palette) override;
  std::int32_t BltFast(std::int32_t x, std::int32_t y,
                       const std::shared_ptr<DirectDrawSurface7>& source, const Rect& sourceRect,
                       std::uint32_t flags) override;
  void Flip(const std::shared_ptr<DirectDrawSurface7>& target, std::uint32_t flags) override;

  // The indices themselves; the interface has no lock, so tests read and
  // write them here.
  SurfaceBuffer& buffer() { return *buffer_; }

 private:
  void CheckUsable(const char* operation) const;

  std::shared_ptr<Screen> screen_;
  Kind kind_;
  std::shared_ptr<SurfaceBuffer> buffer_;
  std::shared_ptr<SdlSurface> backBuffer_;  // the primary's, attached
  std::shared_ptr<SdlPalette> palette_;
};

}  // namespace huevane::platform::sdl

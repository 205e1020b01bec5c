// The drawing API's root and DirectDraw objects on the emulated display.
#pragma once

#include <memory>

#include "platform/directdraw.h"
#include "platform/sdl/screen.h"

namespace huevane::platform::sdl {

// Holds no state besides the Screen pointer, so a display mode or primary surface set through one
// object also counts for others on the same Screen.
class SdlDirectDraw final : public DirectDraw7 {
 public:
  explicit SdlDirectDraw(std::shared_ptr<Screen> screen) : screen_(std::move(screen)) {}

  void SetCooperativeLevel(WindowHandle window, std::uint32_t flags) override;
  void SetDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                      std::int32_t refreshRate, std::uint32_t flags) override;
  void RestoreDisplayMode() override;
  std::shared_ptr<DirectDrawSurface7> CreateSurface(const SurfaceDesc& desc) override;
  std::shared_ptr<DirectDrawPalette> CreatePalette(std::uint32_t flags,
                                                   const PaletteTable& entries) override;
  std::shared_ptr<DirectDrawSurface7> CreateSurfaceFromFile(const std::string& fileName,
                                                            const SurfaceDesc& desc) override;
  std::int32_t TestCooperativeLevel() override;
  void RestoreAllSurfaces() override;

 private:
  // Used without a null check, so the constructor must be given a Screen. The surfaces and
  // palettes created here receive this pointer too.
  std::shared_ptr<Screen> screen_;
};

// The starting point for callers: creates the SdlDirectDraw objects.
class SdlDirectX final : public DirectX7 {
 public:
  explicit SdlDirectX(std::shared_ptr<Screen> screen) : screen_(std::move(screen)) {}

  std::shared_ptr<DirectDraw7> DirectDrawCreate(const std::string& guid) override;

 private:
  // Keeps the Screen alive even while no SdlDirectDraw exists.
  std::shared_ptr<Screen> screen_;
};

}  // namespace huevane::platform::sdl

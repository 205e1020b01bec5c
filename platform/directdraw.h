// The full-screen 8-bit drawing API, as the program calls it.
//
// Objects are reference counted through std::shared_ptr: storing a new object
// into a holder releases the old one. Every call reports failure by throwing
// platform::Failure; nothing here reports failure through a return value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/types.h"

namespace huevane::platform {

class DirectDrawPalette {
 public:
  virtual ~DirectDrawPalette() = default;
};

class DirectDrawSurface7 {
 public:
  virtual ~DirectDrawSurface7() = default;

  // The surface attached to this one with the given capabilities (the back
  // buffer of a flip chain).
  virtual std::shared_ptr<DirectDrawSurface7> GetAttachedSurface(const SurfaceCaps& caps) = 0;
  // Fills desc with this surface's size, capabilities and pixel format.
  virtual void GetSurfaceDesc(SurfaceDesc& desc) = 0;
  // On the primary surface the screen takes these colours from the next
  // presentation on. Allowed on a lost surface: the palette is kept.
  virtual void SetPalette(const std::shared_ptr<DirectDrawPalette>& palette) = 0;
  // Copies sourceRect of source to (x, y) of this surface, index for index.
  // Returns a status value (DD_OK on success).
  virtual std::int32_t BltFast(std::int32_t x, std::int32_t y,
                               const std::shared_ptr<DirectDrawSurface7>& source,
                               const Rect& sourceRect, std::uint32_t flags) = 0;
  // Called on the primary surface: the back buffer becomes visible. A null
  // target flips to the next surface of the chain.
  virtual void Flip(const std::shared_ptr<DirectDrawSurface7>& target, std::uint32_t flags) = 0;
};

class DirectDraw7 {
 public:
  virtual ~DirectDraw7() = default;

  virtual void SetCooperativeLevel(WindowHandle window, std::uint32_t flags) = 0;
  virtual void SetDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                              std::int32_t refreshRate, std::uint32_t flags) = 0;
  virtual void RestoreDisplayMode() = 0;
  virtual std::shared_ptr<DirectDrawSurface7> CreateSurface(const SurfaceDesc& desc) = 0;
  virtual std::shared_ptr<DirectDrawPalette> CreatePalette(std::uint32_t flags,
                                                           const PaletteTable& entries) = 0;
  // Loads a bitmap file into a new off-screen 8-bit surface made from desc.
  virtual std::shared_ptr<DirectDrawSurface7> CreateSurfaceFromFile(const std::string& fileName,
                                                                    const SurfaceDesc& desc) = 0;
  // DD_OK while the program holds exclusive mode, another status otherwise.
  // Never throws for a lost mode: the answer is the status.
  virtual std::int32_t TestCooperativeLevel() = 0;
  // Makes every surface usable again after exclusive mode came back.
  virtual void RestoreAllSurfaces() = 0;
};

// The root object, from which the drawing object is made.
class DirectX7 {
 public:
  virtual ~DirectX7() = default;

  // An empty guid is the default display device.
  virtual std::shared_ptr<DirectDraw7> DirectDrawCreate(const std::string& guid) = 0;
};

}  // namespace huevane::platform

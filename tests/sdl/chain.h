// The program's own start-up calls, for tests that need the flip chain, and
// direct access to surface indices.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/constants.h"
#include "platform/directdraw.h"
#include "platform/sdl/surfaces.h"
#include "platform/window.h"

namespace huevane::platform::sdl::testing {

struct Chain {
  std::shared_ptr<DirectX7> directX;
  std::shared_ptr<DirectDraw7> directDraw;
  std::shared_ptr<DirectDrawSurface7> primary;
  std::shared_ptr<DirectDrawSurface7> back;
};

inline SurfaceDesc PrimaryDesc() {
  SurfaceDesc d;
  d.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  d.ddpfPixelFormat.dwFlags = DDPF_PALETTEINDEXED8;
  d.dwBackBufferCount = 1;
  return d;
}

inline SurfaceDesc OffscreenDesc(std::uint32_t width, std::uint32_t height) {
  SurfaceDesc d;
  d.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  d.ddpfPixelFormat.dwFlags = DDPF_PALETTEINDEXED8;
  d.dwWidth = width;
  d.dwHeight = height;
  return d;
}

// Shows the window, takes exclusive mode, sets width x height x 8 and makes
// the flip chain, as the program's start-up does.
inline Chain OpenChain(WindowServices& window, std::int32_t width = 640,
                       std::int32_t height = 480) {
  Chain c;
  c.directX = window.CreateDirectX();
  c.directDraw = c.directX->DirectDrawCreate("");
  window.ShowWindow();
  c.directDraw->SetCooperativeLevel(window.hWnd(),
                                    DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX);
  c.directDraw->SetDisplayMode(width, height, 8, 0, 0);
  c.primary = c.directDraw->CreateSurface(PrimaryDesc());
  c.back = c.primary->GetAttachedSurface({DDSCAPS_BACKBUFFER, 0, 0, 0});
  return c;
}

inline SurfaceBuffer& Pixels(const std::shared_ptr<DirectDrawSurface7>& surface) {
  return dynamic_cast<SdlSurface&>(*surface).buffer();
}

// An off-screen surface whose index at (x, y) is pattern(x, y).
inline std::shared_ptr<DirectDrawSurface7> Picture(
    DirectDraw7& directDraw, std::uint32_t width, std::uint32_t height,
    const std::function<std::uint8_t(std::uint32_t, std::uint32_t)>& pattern) {
  auto surface = directDraw.CreateSurface(OffscreenDesc(width, height));
  SurfaceBuffer& b = Pixels(surface);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) b.pixels[y * width + x] = pattern(x, y);
  }
  return surface;
}

inline PaletteTable MakeTable(const std::function<PaletteEntry(int)>& entry) {
  PaletteTable t;
  for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = entry(i);
  return t;
}

// A palette where every index has its own colour.
inline PaletteTable DistinctColours() {
  return MakeTable([](int i) {
    return PaletteEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                        static_cast<std::uint8_t>(i * 3 + 1), 0};
  });
}

inline std::uint32_t Rgb(const PaletteEntry& e) {
  return static_cast<std::uint32_t>(e.peRed) << 16 | static_cast<std::uint32_t>(e.peGreen) << 8 |
         e.peBlue;
}

// One frame as the program draws it: palette on the primary, picture to the
// back buffer, flip.
inline void DrawFrame(Chain& c, const std::shared_ptr<DirectDrawSurface7>& picture,
                      const PaletteTable& colours) {
  c.primary->SetPalette(c.directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, colours));
  SurfaceDesc d;
  picture->GetSurfaceDesc(d);
  const Rect all{0, 0, static_cast<std::int32_t>(d.dwWidth), static_cast<std::int32_t>(d.dwHeight)};
  EXPECT_EQ(c.back->BltFast(0, 0, picture, all, DDBLTFAST_WAIT), DD_OK);
  c.primary->Flip(nullptr, DDFLIP_WAIT);
}

}  // namespace huevane::platform::sdl::testing

// The program's own start-up calls, for tests that need the flip chain, and
// pictures of the test's own made into the files the program loads.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/constants.h"
#include "platform/core/requests.h"
#include "platform/directdraw.h"
#include "platform/window.h"
#include "tests/bmp/bmp_bytes.h"
#include "tests/support/temp_folder.h"

namespace huevane::platform::sdl::testing {

struct Chain {
  std::shared_ptr<DirectX7> directX;
  std::shared_ptr<DirectDraw7> directDraw;
  std::shared_ptr<DirectDrawSurface7> primary;
  std::shared_ptr<DirectDrawSurface7> back;
};

// The program's two surface requests.
inline SurfaceDesc PrimaryDesc() {
  return core::FlipChainRequest();
}
inline SurfaceDesc PictureDesc() {
  return core::PictureRequest();
}

// Shows the window, takes exclusive mode, sets 640x480x8 and makes the flip
// chain, as the program's start-up does.
inline Chain OpenChain(WindowServices& window) {
  Chain c;
  c.directX = window.CreateDirectX();
  c.directDraw = c.directX->DirectDrawCreate("");
  window.ShowWindow();
  c.directDraw->SetCooperativeLevel(window.Handle(),
                                    DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX);
  c.directDraw->SetDisplayMode(640, 480, 8, 0, 0);
  c.primary = c.directDraw->CreateSurface(PrimaryDesc());
  c.back = c.primary->GetAttachedSurface({DDSCAPS_BACKBUFFER, 0, 0, 0});
  return c;
}

using Pattern = std::function<std::uint8_t(std::uint32_t, std::uint32_t)>;

// A 640x480 grey picture file whose index at (x, y) is pattern(x, y),
// loaded as the program loads its pictures.
inline std::shared_ptr<DirectDrawSurface7> Picture(DirectDraw7& directDraw,
                                                   const Pattern& pattern) {
  using namespace bmp::fixtures;
  std::vector<std::vector<std::uint32_t>> rows(480, std::vector<std::uint32_t>(640));
  for (std::uint32_t y = 0; y < 480; ++y) {
    for (std::uint32_t x = 0; x < 640; ++x) rows[y][x] = pattern(x, y);
  }
  const xtest::TempFolder folder;
  const auto file = folder.Write(
      "picture.bmp",
      MakeBmp({.width = 640, .height = 480, .palette = GreyRamp(), .pixels = PackRows(rows, 8)}));
  return directDraw.CreateSurfaceFromFile(file.string(), PictureDesc());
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
  EXPECT_EQ(c.back->BltFast(0, 0, picture, {0, 0, 640, 480}, DDBLTFAST_WAIT), DD_OK);
  c.primary->Flip(nullptr, DDFLIP_WAIT);
}

}  // namespace huevane::platform::sdl::testing

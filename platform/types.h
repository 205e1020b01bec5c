// Plain records that cross the platform boundary. They mirror the shape of the
// 8-bit full-screen drawing API the program was written for, with only the
// members the program touches.
#pragma once

#include <array>
#include <cstdint>

namespace huevane::platform {

// One palette slot: red, green, blue, flags, as four unsigned bytes.
struct PaletteEntry {
  std::uint8_t peRed = 0;
  std::uint8_t peGreen = 0;
  std::uint8_t peBlue = 0;
  std::uint8_t peFlags = 0;

  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

using PaletteTable = std::array<PaletteEntry, 256>;

// The four-word capability record.
struct SurfaceCaps {
  std::uint32_t dwCaps = 0;
  std::uint32_t dwCaps2 = 0;
  std::uint32_t dwCaps3 = 0;
  std::uint32_t dwCaps4 = 0;

  friend bool operator==(const SurfaceCaps&, const SurfaceCaps&) = default;
};

struct PixelFormat {
  std::uint32_t dwFlags = 0;
  std::uint32_t dwRGBBitCount = 0;

  friend bool operator==(const PixelFormat&, const PixelFormat&) = default;
};

// A surface description: a request when creating a surface, an answer when
// asking a surface about itself. dwFlags says which members a request sets.
struct SurfaceDesc {
  std::uint32_t dwFlags = 0;
  std::uint32_t dwHeight = 0;
  std::uint32_t dwWidth = 0;
  std::uint32_t dwBackBufferCount = 0;
  PixelFormat ddpfPixelFormat;
  SurfaceCaps ddsCaps;

  friend bool operator==(const SurfaceDesc&, const SurfaceDesc&) = default;
};

// Right and bottom are exclusive.
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

// The native window handle, as an opaque number; 0 is no window.
using WindowHandle = std::uintptr_t;

}  // namespace huevane::platform

// The frame every conversion benchmark converts: the display mode's 640x480
// indices and the palette of a tinted pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/frame_convert.h"
#include "platform/types.h"

namespace huevane::bench {

// The backend's conversion, which the benchmarks time.
using platform::sdl::ColourTable;
using platform::sdl::ConvertFrame;
using platform::sdl::ConvertPicture;
using platform::sdl::DrawBars;
using platform::sdl::FitFrame;
using platform::sdl::FrameLayout;

inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 480;
inline constexpr std::size_t kFramePixels = std::size_t{kFrameWidth} * kFrameHeight;
// One 32-bit pixel per index: the size of the converted frame.
inline constexpr std::size_t kOutputBytes = kFramePixels * 4;

// Indices that use every palette entry, in no order a branch predictor or a
// run walker could exploit.
std::vector<std::uint8_t> FrameIndices();

// The palette the frame loop builds for offsets red 10, green 0, blue -20.
platform::PaletteTable TintedPalette();

}  // namespace huevane::bench

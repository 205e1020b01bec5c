// The 8-bit screen as the window shows it: each index looked up in the
// palette's colour table and scaled, nearest neighbour, to the largest size
// that keeps the aspect ratio, centred, with black around it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace huevane::platform::sdl {

// One 32-bit output pixel per palette index, already in the output's format.
using ColourTable = std::array<std::uint32_t, 256>;

struct FrameLayout {
  int sourceWidth = 0;
  int sourceHeight = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  // Where the picture lands in the output; the rest is black.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // For each output column and row of the picture, the source column and row
  // whose pixel centre is nearest.
  std::vector<std::uint32_t> columns;
  std::vector<std::uint32_t> rows;
  // How many output columns each source column fills (the run-length form of
  // columns, which an enlarging conversion walks; 0 for a column a shrinking
  // one skips), and the largest of them.
  std::vector<std::uint32_t> repeats;
  std::uint32_t maxRepeat = 0;
  // The leading source columns whose whole 16-byte blocks of maxRepeat
  // copies still end inside the picture: the conversion writes those blocks
  // without a bound check and the rest exactly.
  std::size_t blockColumns = 0;
};

// Sizes must be positive.
FrameLayout FitFrame(int sourceWidth, int sourceHeight, int outputWidth, int outputHeight);

// The same picture, cells and all, as an output of its own exactly its size:
// for converting into a buffer that holds the picture rectangle only.
FrameLayout PictureOnly(FrameLayout layout);

// Fills the picture rectangle of the output (outputHeight rows of
// outputPitch bytes) from indices (sourceWidth x sourceHeight, row-major),
// writing nothing outside it: the bars around it never change, so a caller
// draws them with DrawBars only when the output or its layout is new.
void ConvertPicture(const FrameLayout& layout, std::span<const std::uint8_t> indices,
                    const ColourTable& colours, std::uint32_t* output, std::size_t outputPitch);

// Fills the output outside the picture rectangle with black, the output's
// black pixel.
void DrawBars(const FrameLayout& layout, std::uint32_t black, std::uint32_t* output,
              std::size_t outputPitch);

// The whole output: the bars, then the picture.
void ConvertFrame(const FrameLayout& layout, std::span<const std::uint8_t> indices,
                  const ColourTable& colours, std::uint32_t black, std::uint32_t* output,
                  std::size_t outputPitch);

}  // namespace huevane::platform::sdl

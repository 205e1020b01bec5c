/*
 * Copies small numbered pictures into byte buffers standing in for surface memory, then checks
 * which bytes changed. The cases cover a pitch wider than the row, sizes that differ, and a
 * picture with too few bytes.
 */
#include "platform/win32/surface_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace huevane::platform::win32 {
namespace {

// Differs from the indices 1 to 9 used below, so a surviving 0xEE marks a byte that was not
// written.
constexpr std::uint8_t kUntouched = 0xEE;

// A picture whose every index differs, so a misplaced row shows.
std::vector<std::uint8_t> Picture(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> indices(width * height);
  std::iota(indices.begin(), indices.end(), std::uint8_t{1});
  return indices;
}

TEST(CopyIndices, RowsLandAtThePitchAndThePaddingStaysAlone) {
  const auto picture = Picture(3, 2);
  std::vector<std::uint8_t> memory(5 * 2, kUntouched);
  CopyIndices(picture, 3, 2, SurfaceRows{memory.data(), 5, 3, 2});
  EXPECT_EQ(memory, (std::vector<std::uint8_t>{1, 2, 3, kUntouched, kUntouched,  //
                                               4, 5, 6, kUntouched, kUntouched}));
}

TEST(CopyIndices, OnlyTheOverlapOfPictureAndSurfaceIsWritten) {
  const auto picture = Picture(3, 3);
  std::vector<std::uint8_t> small(2 * 2, kUntouched);
  CopyIndices(picture, 3, 3, SurfaceRows{small.data(), 2, 2, 2});
  // Source rows still advance by the picture's width of 3: the 3 is skipped and the second row
  // starts at 4.
  EXPECT_EQ(small, (std::vector<std::uint8_t>{1, 2, 4, 5}));

  std::vector<std::uint8_t> large(4 * 4, kUntouched);
  CopyIndices(picture, 3, 3, SurfaceRows{large.data(), 4, 4, 4});
  // Offset 10 is row 2, column 2, the picture's last pixel; 3 and 12 lie just past its right and
  // bottom edges.
  EXPECT_EQ(large[4 * 2 + 2], 9);
  EXPECT_EQ(large[3], kUntouched);
  EXPECT_EQ(large[4 * 3], kUntouched);
}

TEST(CopyIndices, APictureShorterThanItsSizeStopsAtItsEnd) {
  const std::vector<std::uint8_t> truncated{1, 2, 3, 4};
  std::vector<std::uint8_t> memory(3 * 2, kUntouched);
  CopyIndices(truncated, 3, 2, SurfaceRows{memory.data(), 3, 3, 2});
  // The second row would need six bytes in total but only four exist, so the whole row is dropped,
  // including the 4.
  EXPECT_EQ(memory, (std::vector<std::uint8_t>{1, 2, 3, kUntouched, kUntouched, kUntouched}));
}

}  // namespace
}  // namespace huevane::platform::win32

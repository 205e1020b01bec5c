/*
 * Checks the two halves of a blit between 8-bit surfaces: BlitProblem, which returns a message
 * when a rectangle does not fit and nothing when it does, and CopyRect, which moves the pixels.
 * Rectangles are left, top, right, bottom with the last two exclusive. The copy tests use numbered
 * pixels, so that a misplaced one shows by its value.
 */
#include "platform/sdl/blit.h"

#include <gtest/gtest.h>

#include <numeric>

namespace huevane::platform::sdl {
namespace {

// An empty or reversed rectangle is a problem too, not a copy of nothing. In the last case
// 0x7FFFFFF0 + 0x20 is 0x80000010, beyond int32, where a wrapped sum would look negative and seem
// to fit.
TEST(BlitProblem, TheRectangleMustLieInsideBothSurfaces) {
  struct Case {
    const char* what;
    std::int32_t x, y;
    Rect rect;
    bool fits;
  };
  // A 640x480 source onto a 640x480 target.
  const Case cases[] = {
      {"the whole frame", 0, 0, {0, 0, 640, 480}, true},
      {"one pixel in the far corner", 639, 479, {639, 479, 640, 480}, true},
      {"empty", 0, 0, {10, 10, 10, 20}, false},
      {"upside down", 0, 0, {0, 20, 10, 10}, false},
      {"past the source's right edge", 0, 0, {0, 0, 641, 480}, false},
      {"past the source's bottom", 0, 0, {0, 0, 640, 481}, false},
      {"negative source corner", 0, 0, {-1, 0, 10, 10}, false},
      {"past the target's right edge", 1, 0, {0, 0, 640, 480}, false},
      {"past the target's bottom", 0, 1, {0, 0, 640, 480}, false},
      {"negative target position", -1, 0, {0, 0, 10, 10}, false},
      {"far off, where int32 sums would overflow", 0x7FFFFFF0, 0, {0, 0, 0x20, 1}, false},
  };
  for (const auto& c : cases) {
    const auto problem = BlitProblem(c.x, c.y, c.rect, 640, 480, 640, 480);
    // value_or gives the failure message a text when there is no problem.
    EXPECT_EQ(!problem.has_value(), c.fits) << c.what << ": " << problem.value_or("fits");
  }
}

// The surfaces differ in size so that the message shows which one was missed. In the second call
// the source holds the rectangle, but 1000 + 100 passes 1024.
TEST(BlitProblem, SaysWhichSurfaceTheRectangleMisses) {
  EXPECT_NE(BlitProblem(0, 0, {0, 0, 641, 1}, 640, 480, 1024, 768)->find("640x480 source"),
            std::string::npos);
  EXPECT_NE(BlitProblem(1000, 0, {0, 0, 100, 1}, 640, 480, 1024, 768)->find("1024x768 target"),
            std::string::npos);
}

SurfaceBuffer Numbered(std::uint32_t w, std::uint32_t h) {
  SurfaceBuffer b(w, h);
  // The pixel at index i holds i + 1, so 0 in a target means untouched.
  std::iota(b.pixels.begin(), b.pixels.end(), std::uint8_t{1});
  return b;
}

TEST(CopyRect, CopiesTheRectangleIndexForIndexAndNothingElse) {
  const SurfaceBuffer source = Numbered(4, 3);  // 1..12
  SurfaceBuffer target(5, 4);
  // Takes columns 1-2 of rows 1-2, which hold 6, 7 and 10, 11, to column 2, row 1.
  CopyRect(source, {1, 1, 3, 3}, target, 2, 1);
  const std::vector<std::uint8_t> expected = {
      0, 0, 0,  0,  0,  //
      0, 0, 6,  7,  0,  //
      0, 0, 10, 11, 0,  //
      0, 0, 0,  0,  0,  //
  };
  EXPECT_EQ(target.pixels, expected);
}

// Moving down needs the last row first, moving up the first row first, and moving right within a
// row a copy that allows overlap. A plain forward copy would repeat row 1-3 all the way down in
// the first case.
TEST(CopyRect, OverlappingCopiesWithinOneSurfaceKeepTheSource) {
  SurfaceBuffer down = Numbered(3, 4);  // rows 1-3, 4-6, 7-9, 10-12
  CopyRect(down, {0, 0, 3, 3}, down, 0, 1);
  EXPECT_EQ(down.pixels, (std::vector<std::uint8_t>{1, 2, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  SurfaceBuffer up = Numbered(3, 4);
  CopyRect(up, {0, 1, 3, 4}, up, 0, 0);
  EXPECT_EQ(up.pixels, (std::vector<std::uint8_t>{4, 5, 6, 7, 8, 9, 10, 11, 12, 10, 11, 12}));
  SurfaceBuffer right = Numbered(4, 1);
  CopyRect(right, {0, 0, 3, 1}, right, 1, 0);
  EXPECT_EQ(right.pixels, (std::vector<std::uint8_t>{1, 1, 2, 3}));
}

}  // namespace
}  // namespace huevane::platform::sdl

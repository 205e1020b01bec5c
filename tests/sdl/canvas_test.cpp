// The window canvas on SDL's dummy video driver, whose window surface is
// plain memory: what each path presents there, and how it follows a resize.
#include "platform/sdl/window_canvas.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "tests/sdl/test_pattern.h"

namespace huevane::platform::sdl::testing {
namespace {

// Each test gets its own SDL start and a 64x48 window, and the parameter says which path the
// canvas must take. Canvases are locals of the test body, so they are gone before TearDown
// destroys the window under them.
class CanvasHeadless : public ::testing::TestWithParam<CanvasPath> {
 protected:
  void SetUp() override {
    // SDL picks its video driver during SDL_Init, so the hint has to be set before it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("canvas", 0, 0, 64, 48, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when there may be no window yet.
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  static void Draw(WindowCanvas& canvas, std::uint32_t seed) {
    const CanvasPixels pixels = canvas.Pixels();
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) {
        pixels.Row(y)[x] = canvas.packing().Pack(PatternPixel(x, y, seed));
      }
    }
  }

  // The first pixel of the window surface that is not the pattern, or -1.
  int FirstWrongPixel(std::uint32_t seed) {
    // No surface gives -2, which fails a comparison with -1 just as a wrong pixel does. A wrong
    // pixel is reported as its index: x 5, y 2 on a surface 64 wide is 133.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (s == nullptr) return -2;
    for (int y = 0; y < s->h; ++y) {
      // Rows are pitch bytes apart, which may be more than the width needs, so the step is taken
      // in bytes before the cast to pixels.
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        std::uint8_t r = 0, g = 0, b = 0;
        // Going through the surface's format makes the comparison independent of its channel
        // order.
        SDL_GetRGB(row[x], s->format, &r, &g, &b);
        const std::uint32_t rgb = std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
        if (rgb != PatternPixel(x, y, seed)) return y * s->w + x;
      }
    }
    return -1;
  }

  SDL_Window* window_ = nullptr;
};

TEST_P(CanvasHeadless, PresentsEveryPixelAsDrawn) {
  WindowCanvas canvas(window_, "Test", GetParam());
  EXPECT_EQ(canvas.path(), GetParam());
  const CanvasPixels first = canvas.Pixels();
  EXPECT_TRUE(first.fresh);
  EXPECT_EQ(first.width, 64);
  EXPECT_EQ(first.height, 48);
  EXPECT_FALSE(canvas.Pixels().fresh) << "the same canvas again is not new";
  Draw(canvas, 0);
  canvas.Present();
  EXPECT_EQ(FirstWrongPixel(0), -1);
}

TEST_P(CanvasHeadless, AResizedWindowGetsANewCanvasOfItsSize) {
  WindowCanvas canvas(window_, "Test", GetParam());
  Draw(canvas, 0);
  canvas.Present();
  SDL_SetWindowSize(window_, 80, 60);
  SDL_PumpEvents();
  const CanvasPixels pixels = canvas.Pixels();
  EXPECT_TRUE(pixels.fresh);
  EXPECT_EQ(pixels.width, 80);
  EXPECT_EQ(pixels.height, 60);
  // The mask leaves the top byte out of the comparison, so only the 24 colour bits have to be
  // zero.
  EXPECT_EQ(pixels.data[0] & 0xFFFFFFu, 0u) << "a new canvas starts black";
  // Another seed than the first frame's, so the check below asks for the new drawing.
  Draw(canvas, 1);
  canvas.Present();
  EXPECT_EQ(FirstWrongPixel(1), -1);
}

TEST_P(CanvasHeadless, RectanglesOffTheCanvasAreCutToIt) {
  WindowCanvas canvas(window_, "Test", GetParam());
  Draw(canvas, 2);
  // The first rectangle overhangs on every side and must be cut to the whole 64x48 canvas, the
  // second lies wholly outside, and the third has no width. The first alone covers each pixel, so
  // the full pattern must still arrive.
  const SDL_Rect rects[] = {{-10, -10, 200, 200}, {100, 100, 5, 5}, {10, 10, 0, 4}};
  canvas.Present(rects);
  EXPECT_EQ(FirstWrongPixel(2), -1);
}

INSTANTIATE_TEST_SUITE_P(Paths, CanvasHeadless,
                         ::testing::Values(CanvasPath::kWindowSurface, CanvasPath::kRenderer),
                         [](const auto& path) {
                           return path.param == CanvasPath::kWindowSurface ? "WindowSurface"
                                                                           : "Renderer";
                         });

TEST(CanvasPathChoice, TheWindowSurfaceWhereSdlGivesOne) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("canvas", 0, 0, 16, 16, 0);
  ASSERT_NE(window, nullptr);
  {
    // With no path given the canvas chooses for itself. The inner block ends its life before the
    // window is destroyed.
    WindowCanvas canvas(window, "Test");
    EXPECT_EQ(canvas.path(), CanvasPath::kWindowSurface);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace
}  // namespace huevane::platform::sdl::testing

// The window canvas on a real X server, on both of its paths: every pixel
// presented exactly, only the given rectangles presented, and a resized
// window redrawn at its new size.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/window_canvas.h"
#include "tests/sdl/test_pattern.h"
#include "tests/sdl/x11_fixture.h"

namespace huevane::platform::sdl::testing {
namespace {

// Runs each test on a private X server, once per canvas path. A test fills the canvas memory with
// a seeded pattern, presents it, then compares a screen capture with the same pattern computed
// afresh.
class CanvasOnX : public OnXServer, public ::testing::WithParamInterface<CanvasPath> {
 protected:
  // The server must be up and its display exported before SDL_Init, which connects to it.
  void SetUp() override {
    Start({320, 240, false});
    // As the backend starts video.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("Canvas", 0, 0, 96, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    canvas_.emplace(window_, "Test", GetParam());
    SDL_ShowWindow(window_);
  }
  void TearDown() override {
    // Tears down in reverse order: the canvas was built on the window, and SDL must let go of its
    // X connection before the server ends. The null check covers a SetUp that stopped early.
    canvas_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
    OnXServer::TearDown();
  }

  // Fetches the pixels on each call, so after a resize it fills the new size. Nothing is shown
  // until Present.
  void Draw(std::uint32_t seed) {
    const CanvasPixels pixels = canvas_->Pixels();
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) {
        pixels.Row(y)[x] = canvas_->packing().Pack(PatternPixel(x, y, seed));
      }
    }
  }

  // Polls the screen until its top-left width x height shows expected.
  bool Shows(int width, int height, std::uint32_t (*expected)(int, int)) {
    xtest::Image want;
    want.width = width;
    want.height = height;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) want.pixels.push_back(expected(x, y));
    }
    return xtest::WaitUntil(
        [&] {
          SDL_PumpEvents();
          // Screen and window coordinates coincide, as the window is borderless at 0,0 with no
          // window manager.
          return x().Capture(xtest::Geometry{0, 0, width, height}) == want;
        },
        3s, 20ms);
  }

  SDL_Window* window_ = nullptr;
  std::optional<WindowCanvas> canvas_;
};

TEST_P(CanvasOnX, PresentsEveryPixelExactly) {
  // Without this, a canvas that took the other path could still pass on its pixels.
  EXPECT_EQ(canvas_->path(), GetParam());
  Draw(0);
  canvas_->Present();
  EXPECT_TRUE(Shows(96, 64, [](int x, int y) { return PatternPixel(x, y, 0); }));
}

TEST_P(CanvasOnX, PresentsOnlyTheGivenRectangles) {
  Draw(0);
  canvas_->Present();
  ASSERT_TRUE(Shows(96, 64, [](int x, int y) { return PatternPixel(x, y, 0); }));
  // Repaints the whole canvas, so seed 0 surviving outside the rectangles shows they were not
  // presented.
  Draw(1);
  // Given as x, y, width, height: the first covers columns 10 to 29 and rows 5 to 16.
  const SDL_Rect rects[] = {{10, 5, 20, 12}, {60, 40, 30, 20}};
  canvas_->Present(rects);
  EXPECT_TRUE(Shows(96, 64, [](int x, int y) {
    const bool inside =
        (x >= 10 && x < 30 && y >= 5 && y < 17) || (x >= 60 && x < 90 && y >= 40 && y < 60);
    return PatternPixel(x, y, inside ? 1 : 0);
  }));
}

TEST_P(CanvasOnX, AfterAResizeItsPixelsAreTheNewSize) {
  Draw(0);
  canvas_->Present();
  SDL_SetWindowSize(window_, 150, 100);
  // The resize reaches the canvas through X events, so they are pumped until the new width
  // appears.
  ASSERT_TRUE(xtest::WaitUntil(
      [&] {
        SDL_PumpEvents();
        return canvas_->Pixels().width == 150;
      },
      3s, 10ms));
  const CanvasPixels pixels = canvas_->Pixels();
  EXPECT_EQ(pixels.height, 100);
  Draw(2);
  canvas_->Present();
  EXPECT_TRUE(Shows(150, 100, [](int x, int y) { return PatternPixel(x, y, 2); }));
}

INSTANTIATE_TEST_SUITE_P(Paths, CanvasOnX,
                         ::testing::Values(CanvasPath::kWindowSurface, CanvasPath::kRenderer),
                         [](const auto& path) {
                           // Becomes the test name's suffix, as in
                           // PresentsEveryPixelExactly/Renderer.
                           return path.param == CanvasPath::kWindowSurface ? "WindowSurface"
                                                                           : "Renderer";
                         });

}  // namespace
}  // namespace huevane::platform::sdl::testing

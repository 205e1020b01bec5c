// The window on a real X server covers the screen, and a presented frame is
// on it pixel for pixel.
#include <gtest/gtest.h>

#include "tests/sdl/chain.h"
#include "tests/sdl/in_window.h"
#include "tests/sdl/x11_fixture.h"

namespace huevane::platform::sdl::testing {
namespace {

struct ScreenCase {
  int width, height;
  bool windowManager;
};

class ScreenTest : public OnXServer, public ::testing::WithParamInterface<ScreenCase> {};

// Blocks of 5x5 on the 640x480 screen: 1:1 on 640x480 and exactly 8x8 on
// 1024x768, whichever nearest-neighbour rounding is used.
std::uint8_t Block(std::uint32_t x, std::uint32_t y) {
  return static_cast<std::uint8_t>((x / 5) * 11 + (y / 5) * 5);
}

TEST_P(ScreenTest, TheWindowCoversTheScreenAndShowsTheFrameExactly) {
  const ScreenCase s = GetParam();
  Start({s.width, s.height, s.windowManager});
  InWindow([&](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    auto picture = Picture(*c.directDraw, Block);
    const PaletteTable colours = DistinctColours();
    DrawFrame(c, picture, colours);

    const auto geometry = x().GeometryOf(window.Handle());
    ASSERT_TRUE(geometry.has_value());
    EXPECT_EQ(*geometry, (xtest::Geometry{0, 0, s.width, s.height}));
    EXPECT_EQ(x().Title(window.Handle()), "Huevane");

    const int scale8 = s.width == 640 ? 5 : 8;  // output pixels per 5 source pixels
    auto wrongPixels = [&](const xtest::Image& image) {
      int wrong = 0;
      for (int y = 0; y < image.height; ++y) {
        for (int xx = 0; xx < image.width; ++xx) {
          const auto index = Block(static_cast<std::uint32_t>(xx / scale8 * 5),
                                   static_cast<std::uint32_t>(y / scale8 * 5));
          wrong += image.at(xx, y) != Rgb(colours[index]);
        }
      }
      return wrong;
    };
    // The X server may show the upload a moment later than Flip returns.
    int wrong = -1;
    xtest::WaitUntil(
        [&] {
          window.YieldToEvents();
          wrong = wrongPixels(x().Capture());
          return wrong == 0;
        },
        2000ms, 20ms);
    EXPECT_EQ(wrong, 0) << "pixels differing from the expected frame";
  });
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTest,
                         ::testing::Values(ScreenCase{640, 480, false},
                                           ScreenCase{1024, 768, false},
                                           ScreenCase{1024, 768, true}),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                           return std::to_string(param.param.width) + "x" +
                                  std::to_string(param.param.height) +
                                  (param.param.windowManager ? "_openbox" : "_bare");
                         });

}  // namespace
}  // namespace huevane::platform::sdl::testing

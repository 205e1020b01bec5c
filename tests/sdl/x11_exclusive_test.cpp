// Exclusive mode on a real X server: held from the start, lost when another
// window takes the focus or the window is minimised, and restored after.
#include <gtest/gtest.h>

#include "tests/sdl/chain.h"
#include "tests/sdl/in_window.h"
#include "tests/sdl/x11_fixture.h"

namespace huevane::platform::sdl::testing {
namespace {

using ExclusiveOnX = OnXServer;

std::uint8_t Stripes(std::uint32_t x, std::uint32_t) {
  return static_cast<std::uint8_t>(x / 16);
}

// Whether the screen shows the stripes through colours, polled for a while
// since the server shows an upload a moment after Flip.
bool ShowsStripes(xtest::XClient& x, WindowServices& window, const PaletteTable& colours) {
  return xtest::WaitUntil(
      [&] {
        window.YieldToEvents();
        const xtest::Image image = x.Capture();
        for (int xx = 0; xx < image.width; xx += 7) {
          for (int y = 0; y < image.height; y += 13) {
            if (image.at(xx, y) != Rgb(colours[Stripes(static_cast<std::uint32_t>(xx), 0)])) {
              return false;
            }
          }
        }
        return true;
      },
      2000ms, 20ms);
}

class StartTest : public OnXServer, public ::testing::WithParamInterface<bool> {};

// The window counts as focused as soon as it is shown: the first frame does
// not wait for the window system's late focus event, and the focus events
// that follow (a window manager's among them) are no loss.
TEST_P(StartTest, ExclusiveModeIsHeldFromTheStartWithoutASpuriousLoss) {
  Start({640, 480, GetParam()});
  InWindow([&](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    EXPECT_EQ(c.directDraw->TestCooperativeLevel(), DD_OK);
    auto picture = Picture(*c.directDraw, Stripes);
    const PaletteTable colours = DistinctColours();
    for (int frame = 0; frame < 30; ++frame) {
      DrawFrame(c, picture, colours);
      window.YieldToEvents();
      ASSERT_EQ(c.directDraw->TestCooperativeLevel(), DD_OK) << "lost at frame " << frame;
    }
    EXPECT_TRUE(ShowsStripes(x(), window, colours));
    EXPECT_EQ(x().FocusedWindow(), window.Handle());
  });
}

INSTANTIATE_TEST_SUITE_P(WindowManager, StartTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? std::string("openbox") : std::string("bare");
                         });

TEST_F(ExclusiveOnX, AnotherWindowTakingTheFocusLosesTheSurfacesUntilRestored) {
  Start({640, 480, false});
  InWindow([&](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    auto picture = Picture(*c.directDraw, Stripes);
    const PaletteTable colours = DistinctColours();
    DrawFrame(c, picture, colours);

    const xtest::XWindow other = x().CreateWindow({100, 100, 200, 150}, "other program");
    x().Focus(other);
    ASSERT_TRUE(
        WaitForStatus(*c.directDraw, status::kNoExclusiveMode, [&] { window.YieldToEvents(); }));
    SurfaceDesc desc;
    EXPECT_EQ(StatusOf([&] { picture->GetSurfaceDesc(desc); }), status::kSurfaceLost);
    EXPECT_EQ(StatusOf([&] { c.primary->Flip(nullptr, DDFLIP_WAIT); }), status::kSurfaceLost);
    EXPECT_EQ(StatusOf([&] { c.directDraw->RestoreAllSurfaces(); }), status::kNoExclusiveMode);

    x().DestroyWindow(other);
    x().Focus(window.Handle());
    ASSERT_TRUE(WaitForStatus(*c.directDraw, DD_OK, [&] { window.YieldToEvents(); }));
    c.directDraw->RestoreAllSurfaces();
    picture = Picture(*c.directDraw, Stripes);  // reloaded, as the program does
    DrawFrame(c, picture, colours);
    EXPECT_TRUE(ShowsStripes(x(), window, colours));
  });
}

TEST_F(ExclusiveOnX, MinimisingUnderAWindowManagerLosesItAndActivatingBringsItBack) {
  Start({640, 480, true});
  InWindow([&](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    auto picture = Picture(*c.directDraw, Stripes);
    const PaletteTable colours = DistinctColours();
    DrawFrame(c, picture, colours);

    x().Minimise(window.Handle());
    ASSERT_TRUE(
        WaitForStatus(*c.directDraw, status::kNoExclusiveMode, [&] { window.YieldToEvents(); }));
    EXPECT_EQ(StatusOf([&] {
                c.back->BltFast(0, 0, picture, {0, 0, 640, 480}, DDBLTFAST_WAIT);
              }),
              status::kSurfaceLost);

    x().Activate(window.Handle());
    ASSERT_TRUE(WaitForStatus(*c.directDraw, DD_OK, [&] { window.YieldToEvents(); }));
    c.directDraw->RestoreAllSurfaces();
    picture = Picture(*c.directDraw, Stripes);
    DrawFrame(c, picture, colours);
    EXPECT_TRUE(ShowsStripes(x(), window, colours));
  });
}

}  // namespace
}  // namespace huevane::platform::sdl::testing

// The message box and the window canvas on native Wayland: weston on an X
// server of the test's own, the probe a Wayland client only (DISPLAY unset),
// the screen read and the keys sent through the X server. Skipped without
// weston (Debian package weston).
#include <gtest/gtest.h>

#include <optional>

#include "tests/sdl/box_on_x.h"
#include "tests/sdl/test_pattern.h"
#include "tests/support/poll.h"
#include "tests/support/weston.h"

namespace huevane::platform::sdl::testing {
namespace {

constexpr int kOutputWidth = 800;
constexpr int kOutputHeight = 600;

// Where image appears in the screen's capture, found from one of its pixels
// (at probeX, probeY) that the background cannot have; nullopt if nowhere.
// Pixels inside skip may differ (a button lit by the pointer).
std::optional<xtest::Geometry> Find(const xtest::Image& screen, const xtest::Image& image,
                                    int probeX, int probeY, SDL_Rect skip = {}) {
  const std::uint32_t key = image.at(probeX, probeY);
  for (int y = probeY; y + image.height - probeY <= screen.height; ++y) {
    for (int x = probeX; x + image.width - probeX <= screen.width; ++x) {
      if (screen.at(x, y) != key) continue;
      const int left = x - probeX, top = y - probeY;
      bool all = true;
      for (int iy = 0; iy < image.height && all; ++iy) {
        for (int ix = 0; ix < image.width && all; ++ix) {
          const SDL_Point p{ix, iy};
          all = screen.at(left + ix, top + iy) == image.at(ix, iy) ||
                SDL_PointInRect(&p, &skip) == SDL_TRUE;
        }
      }
      if (all) return xtest::Geometry{left, top, image.width, image.height};
    }
  }
  return std::nullopt;
}

class OnWeston : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xtest::Weston::Installed()) GTEST_SKIP() << "weston is not installed (package weston)";
    server_.emplace(xtest::XServerOptions{kOutputWidth, kOutputHeight, false});
    weston_.emplace(*server_, kOutputWidth, kOutputHeight);
    x_.emplace(server_->display());
    // Out of the way of the windows weston places.
    x_->MovePointer(kOutputWidth - 1, kOutputHeight - 1);
  }
  void TearDown() override {
    x_.reset();
    weston_.reset();
    server_.reset();
  }

  std::unique_ptr<ProbeRun> Probe(const std::vector<std::string>& arguments) {
    return std::make_unique<ProbeRun>(arguments, weston_->ClientOptions());
  }
  // Waits until image shows on the screen. (The first client of a fresh
  // machine may wait for Mesa to build its shaders.)
  std::optional<xtest::Geometry> WaitToSee(const xtest::Image& image, int probeX, int probeY,
                                           SDL_Rect skip = {}) {
    std::optional<xtest::Geometry> at;
    xtest::WaitUntil(
        [&] {
          at = Find(x_->Capture(), image, probeX, probeY, skip);
          return at.has_value();
        },
        20s, 50ms);
    return at;
  }
  // Keys go to weston's window, which passes them to the focused client.
  void PressReturnAt(const xtest::Geometry& where) {
    x_->MovePointer(where.x + where.width / 2, where.y + where.height / 2);
    x_->Sync();
    x_->PressKey("Return");
  }

  std::optional<xtest::XServer> server_;
  std::optional<xtest::Weston> weston_;
  std::optional<xtest::XClient> x_;
};

TEST_F(OnWeston, TheBoxShowsWithoutAnyHelperProgramAndEnterDismissesIt) {
  auto probe = Probe({"box"});
  const BoxLayout layout = HelpBoxLayout(kOutputWidth);
  const xtest::Image painted = PaintedHelpBox(layout);
  // The icon's rim: a colour only the box has.
  const auto at = WaitToSee(painted, layout.icon.x + 3, layout.icon.y + 16, layout.button);
  ASSERT_TRUE(at) << "the box is not on the screen; probe said: " << probe->Report();
  PressReturnAt(*at);
  EXPECT_EQ(probe->WaitForLine("dismissed: ", 5s), "Return") << probe->Report();
  EXPECT_EQ(probe->Exit(5s), 0) << probe->Report();
}

TEST_F(OnWeston, TheCanvasShowsThePictureExactlyThroughTheRenderer) {
  auto probe = Probe({"canvas", "96", "64"});
  EXPECT_EQ(probe->WaitForLine("shown: ", 10s), "renderer") << probe->Report();
  xtest::Image picture;
  picture.width = 96;
  picture.height = 64;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 96; ++x) picture.pixels.push_back(PatternPixel(x, y));
  }
  EXPECT_TRUE(WaitToSee(picture, 5, 7))
      << "the picture is not on the screen as drawn; probe said: " << probe->Report();
}

}  // namespace
}  // namespace huevane::platform::sdl::testing

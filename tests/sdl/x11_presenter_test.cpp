// The presenter on a real X server, where a frame in which only the picture
// changed goes up as an image of its own at the picture's place: what the
// screen shows must be the whole frame's conversion, bars and all, through
// repaints and a resize.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/presenter.h"
#include "tests/sdl/chain.h"
#include "tests/sdl/test_pattern.h"
#include "tests/sdl/x11_fixture.h"

namespace huevane::platform::sdl::testing {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;

std::vector<std::uint8_t> Indices() {
  std::vector<std::uint8_t> indices;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) indices.push_back(static_cast<std::uint8_t>(x * 7 + y * 13));
  }
  return indices;
}

PaletteTable Colours(std::uint32_t seed) {
  return MakeTable([seed](int i) {
    const std::uint32_t rgb = PatternPixel(i, 0, seed);
    return PaletteEntry{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                        static_cast<std::uint8_t>(rgb), 0};
  });
}

class PresenterOnX : public OnXServer {
 protected:
  void SetUp() override {
    Start({320, 240, false});
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Wider than 4:3, so there are bars left and right.
    window_ =
        SDL_CreateWindow("Presenter", 0, 0, 200, 100, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    presenter_.emplace(window_);
    SDL_ShowWindow(window_);
  }
  void TearDown() override {
    presenter_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
    OnXServer::TearDown();
  }

  void Present(const PaletteTable& colours, bool repaintAll) {
    presenter_->Present(indices_, kWidth, kHeight, colours, repaintAll);
  }

  // Polls the screen until the window's width x height shows the whole
  // frame as one conversion into plain memory makes it.
  bool ShowsTheFrame(int width, int height, const PaletteTable& colours) {
    const FrameLayout layout = FitFrame(kWidth, kHeight, width, height);
    ColourTable table{};
    for (std::size_t i = 0; i < colours.size(); ++i) table[i] = Rgb(colours[i]);
    xtest::Image want;
    want.width = width;
    want.height = height;
    want.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    ConvertFrame(layout, indices_, table, 0, want.pixels.data(),
                 static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    return xtest::WaitUntil(
        [&] {
          SDL_PumpEvents();
          return x().Capture(xtest::Geometry{0, 0, width, height}) == want;
        },
        3s, 20ms);
  }

  const std::vector<std::uint8_t> indices_ = Indices();
  SDL_Window* window_ = nullptr;
  std::optional<Presenter> presenter_;
};

TEST_F(PresenterOnX, ChangedFramesPutThePictureApartAndTheScreenShowsTheWholeFrame) {
  Present(Colours(0), true);
  ASSERT_TRUE(ShowsTheFrame(200, 100, Colours(0)));

  Present(Colours(1), false);
  EXPECT_TRUE(presenter_->putsPictureApart());
  EXPECT_TRUE(ShowsTheFrame(200, 100, Colours(1))) << "the picture landed elsewhere or not at all";

  // A repaint comes from the window canvas, which the changed frame did not
  // touch: it must show the frame asked for, not the one before.
  Present(Colours(2), true);
  EXPECT_TRUE(ShowsTheFrame(200, 100, Colours(2)));

  // A new size: a larger picture further in, its own image made again.
  SDL_SetWindowSize(window_, 280, 150);
  ASSERT_TRUE(xtest::WaitUntil(
      [&] {
        SDL_PumpEvents();
        int w = 0;
        SDL_GetWindowSize(window_, &w, nullptr);
        return w == 280;
      },
      3s, 10ms));
  Present(Colours(3), false);
  EXPECT_TRUE(ShowsTheFrame(280, 150, Colours(3)));
  Present(Colours(4), false);
  EXPECT_TRUE(presenter_->putsPictureApart());
  EXPECT_TRUE(ShowsTheFrame(280, 150, Colours(4)));
}

}  // namespace
}  // namespace huevane::platform::sdl::testing

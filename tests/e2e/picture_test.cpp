// The picture on the screen through the grey ramp, at the program's own size
// and scaled up to a larger screen.
#include <gtest/gtest.h>

#include "tests/e2e/session.h"

namespace huevane::e2e {
namespace {

struct ScreenSize {
  int width;
  int height;
};

void PrintTo(const ScreenSize& size, std::ostream* out) {
  *out << size.width << "x" << size.height;
}

class PictureOnScreen : public EndToEnd, public ::testing::WithParamInterface<ScreenSize> {};

// Index i shows as (i, i, i), on every pixel of the screen; on a larger
// screen each pixel shows the picture pixel whose centre is nearest.
TEST_P(PictureOnScreen, FillsTheScreenThroughTheGreyRamp) {
  StartServer(GetParam().width, GetParam().height);
  BothPictures(kPictureA);
  LaunchPastHelp();
  EXPECT_TRUE(Shows(kPictureA, {}));
}

INSTANTIATE_TEST_SUITE_P(Screens, PictureOnScreen,
                         ::testing::Values(ScreenSize{640, 480}, ScreenSize{1024, 768}),
                         [](const ::testing::TestParamInfo<ScreenSize>& size) {
                           return std::to_string(size.param.width) + "x" +
                                  std::to_string(size.param.height);
                         });

// The oracle's mapping itself, against positions worked out by hand: 1024
// columns show 640 with each source column taken 2, 1, 2, 1, 2 times in turn.
TEST(NearestSource, MapsOutputPixelCentresToTheNearestSourcePixel) {
  const std::vector<int> first{0, 0, 1, 2, 2, 3, 4, 4, 5, 5, 6, 7, 7, 8, 9, 9};
  for (int at = 0; at < static_cast<int>(first.size()); ++at) {
    EXPECT_EQ(NearestSource(at, 640, 1024), first[static_cast<std::size_t>(at)]) << at;
  }
  EXPECT_EQ(NearestSource(1023, 640, 1024), 639);
  EXPECT_EQ(NearestSource(767, 480, 768), 479);
  for (int at = 0; at < 640; ++at) EXPECT_EQ(NearestSource(at, 640, 640), at);
}

}  // namespace
}  // namespace huevane::e2e

// Flip waits for the display's refresh on a real X server, where presenting
// alone would run at hundreds of frames a second.
#include <gtest/gtest.h>

#include "tests/sdl/chain.h"
#include "tests/sdl/in_window.h"
#include "tests/sdl/x11_fixture.h"

namespace huevane::platform::sdl::testing {
namespace {

using PacingOnX = OnXServer;

// A behaviour check with a wide band, not a timing benchmark.
TEST_F(PacingOnX, FlipsRunNearTheRefreshRateChangingOrNot) {
  Start({640, 480, false});
  InWindow([&](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    auto picture = Picture(*c.directDraw, 640, 480, [](std::uint32_t x, std::uint32_t y) {
      return static_cast<std::uint8_t>(x + y);
    });
    for (const bool changing : {false, true}) {
      int flips = 0;
      const auto end = std::chrono::steady_clock::now() + 1s;
      while (std::chrono::steady_clock::now() < end) {
        PaletteTable colours = DistinctColours();
        if (changing) colours[0].peRed = static_cast<std::uint8_t>(flips);
        DrawFrame(c, picture, colours);
        window.DoEvents();
        ++flips;
      }
      EXPECT_GE(flips, 30) << (changing ? "changing" : "unchanging") << " frames";
      EXPECT_LE(flips, 120) << (changing ? "changing" : "unchanging") << " frames";
    }
  });
}

}  // namespace
}  // namespace huevane::platform::sdl::testing

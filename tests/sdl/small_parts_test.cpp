// The backend's small pure helpers: driver choice and the icon.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_window.h"
#include "platform/sdl/video_drivers.h"

namespace huevane::platform::sdl {
namespace {

// The vectors are compared in order, so the drivers that remain must keep the order of the input.
// Without a session only wayland goes as well, and a list with nothing usable gives an empty
// result.
TEST(ScreenDrivers, NeverAnInvisibleDriverAndWaylandOnlyWithASession) {
  const std::vector<std::string> all = {"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};
  EXPECT_EQ(ScreenDrivers(all, true), (std::vector<std::string>{"x11", "wayland", "KMSDRM"}));
  EXPECT_EQ(ScreenDrivers(all, false), (std::vector<std::string>{"x11", "KMSDRM"}));
  EXPECT_TRUE(ScreenDrivers({"offscreen", "dummy"}, true).empty());
}

// The mixed-case names fail a plain string comparison with the lower-case ones, so the check has
// to ignore case.
TEST(ShowsWindows, NotTheDriversThatDrawNowhereWhateverTheirCase) {
  for (const char* name : {"x11", "wayland", "KMSDRM"}) EXPECT_TRUE(ShowsWindows(name)) << name;
  for (const char* name : {"dummy", "offscreen", "evdev", "Dummy", "OFFSCREEN"}) {
    EXPECT_FALSE(ShowsWindows(name)) << name;
  }
}

// Pixels are 0xAARRGGBB: {0x12, 0x34, 0x56} at index 1 becomes 0xFF123456, while index 0 gets
// alpha 0. Index 15 is the palette's last entry.
TEST(IconPixels, IndexZeroIsTransparentAndTheRestOpaque) {
  std::array<assets::IconColour, 16> palette{};
  palette[1] = {0x12, 0x34, 0x56};
  palette[15] = {0xFF, 0x00, 0x80};
  const std::uint8_t indices[4] = {0, 1, 15, 1};
  const auto pixels = IconPixels({2, indices}, palette);
  EXPECT_EQ(pixels,
            (std::vector<std::uint32_t>{0x00000000u, 0xFF123456u, 0xFFFF0080u, 0xFF123456u}));
}

}  // namespace
}  // namespace huevane::platform::sdl

// The backend's small pure helpers: random numbers, paths, driver choice, icon.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/icon_pixels.h"
#include "platform/sdl/paths.h"
#include "platform/sdl/random.h"
#include "platform/sdl/video_drivers.h"

namespace huevane::platform::sdl {
namespace {

TEST(UnitFloat, CoversZeroToJustBelowOne) {
  EXPECT_EQ(UnitFloat(0), 0.0f);
  EXPECT_LT(UnitFloat(0xFFFFFFFFu), 1.0f);  // would round to 1.0f if all 32 bits were used
  EXPECT_EQ(UnitFloat(0x80000000u), 0.5f);
  EXPECT_EQ(UnitFloat(0x000000FFu), 0.0f);  // the low byte does not count
}

TEST(RandomNumbers, SameSeedSameSequenceAndBothHalvesDrawn) {
  RandomNumbers a, b;
  a.Seed(42);
  b.Seed(42);
  int low = 0;
  for (int i = 0; i < 1000; ++i) {
    const float v = a.Next();
    ASSERT_EQ(v, b.Next());
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    low += static_cast<int>(v * 2) == 0;
  }
  // The program picks one of two pictures by the whole part of v * 2.
  EXPECT_GT(low, 400);
  EXPECT_LT(low, 600);
}

TEST(FolderOf, TheFolderWithoutATrailingSeparator) {
  EXPECT_EQ(FolderOf("/opt/huevane/huevane"), "/opt/huevane");
  EXPECT_EQ(FolderOf("/opt/huevane/"), "/opt/huevane");  // SDL's base path form
  EXPECT_EQ(FolderOf("/opt//huevane"), "/opt");
  EXPECT_EQ(FolderOf("/huevane"), "");  // "" + "/backdrop0.bmp" is still the right file
  EXPECT_EQ(FolderOf("huevane"), ".");
}

TEST(ExecutableFolder, IsTheFolderOfThisTestProgram) {
  const std::string folder = ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(folder + "/huevane_sdl_tests")) << folder;
}

TEST(ScreenDrivers, NeverAnInvisibleDriverAndWaylandOnlyWithASession) {
  const std::vector<std::string> all = {"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};
  EXPECT_EQ(ScreenDrivers(all, true), (std::vector<std::string>{"x11", "wayland", "KMSDRM"}));
  EXPECT_EQ(ScreenDrivers(all, false), (std::vector<std::string>{"x11", "KMSDRM"}));
  EXPECT_TRUE(ScreenDrivers({"offscreen", "dummy"}, true).empty());
}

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

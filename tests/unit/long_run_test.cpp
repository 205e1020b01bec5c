// Long runs: many frames, many keys in one yield, many losses of exclusive
// mode. The program keeps running, releases what it replaces and ends in
// the right state.
#include <gtest/gtest.h>

#include <vector>

#include "platform/constants.h"
#include "tests/unit/program_fixture.h"

namespace huevane {
namespace {

using namespace platform;
using fake::Key;
using testing::ProgramRun;

TEST(LongRun, HundredThousandFramesReleaseEveryReplacedPalette) {
  ProgramRun run;
  run.platform.recording = false;
  run.platform.yieldLimit = 1'000'000;
  constexpr int kFrames = 100'000;
  long mostPalettes = 0;
  for (int frame = 1; frame < kFrames; ++frame) {
    run.AfterNextFrame({std::function<void()>(
        [&] { mostPalettes = std::max(mostPalettes, run.platform.livePalettes()); })});
  }
  run.AfterNextFrame({Key{VK_ESCAPE}});
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.platform.flips, kFrames);
  // The current palette, and the grey ramp the picture was loaded with.
  EXPECT_EQ(mostPalettes, 2);
  EXPECT_EQ(run.platform.liveSurfaces(), 3);
  EXPECT_EQ(run.platform.screen, fake::RampPicture());
}

TEST(LongRun, TenThousandKeysInOneYieldEachApply) {
  ProgramRun run;
  std::vector<fake::Event> keys;
  for (int i = 0; i < 6000; ++i) keys.push_back(Key{VK_INSERT});
  for (int i = 0; i < 3000; ++i) keys.push_back(Key{VK_END, kShiftMask});
  for (int i = 0; i < 1000; ++i) keys.push_back(Key{VK_PRIOR});
  int red = 0, green = 0, blue = 0;
  run.AfterNextFrame(std::move(keys));
  run.AfterNextFrame({std::function<void()>([&] {
    // Read back before the next pass's range step.
    red = run.form.state().redOffset;
    green = run.form.state().greenOffset;
    blue = run.form.state().blueOffset;
  })});
  run.EndAfterFrames(1);
  EXPECT_EQ(run.Run(), 0);
  // The pass after the keys settled all three at 255.
  EXPECT_EQ(red, 255);
  EXPECT_EQ(green, 255);
  EXPECT_EQ(blue, 255);
  EXPECT_EQ(run.platform.Count("  KeyDown(45, 0)"), 6000);
  EXPECT_EQ(run.platform.Count("  KeyDown(35, 1)"), 3000);
  EXPECT_EQ(run.platform.Count("  KeyDown(33, 0)"), 1000);
}

TEST(LongRun, AThousandLossesAndReturnsEachRestoreOnce) {
  ProgramRun run;
  constexpr int kLosses = 1000;
  run.platform.yieldLimit = 100'000;
  run.AfterNextFrame({fake::LoseExclusive{}});
  for (int i = 0; i < kLosses; ++i) {
    run.platform.QueueYield({fake::RegainExclusive{}});
    run.platform.QueueIdleYields(1);
    run.platform.QueueYield(
        {i + 1 < kLosses ? fake::Event{fake::LoseExclusive{}} : fake::Event{Key{VK_ESCAPE}}});
  }
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.platform.Count("RestoreAllSurfaces()"), kLosses);
  EXPECT_EQ(run.platform.Count("CreateSurfaceFromFile("), kLosses + 1);
  EXPECT_EQ(run.platform.flips, kLosses + 1);
  EXPECT_EQ(run.platform.liveSurfaces(), 3);
  EXPECT_EQ(run.platform.screen, fake::RampPicture());
  EXPECT_FALSE(run.form.state().restorePending);
}

}  // namespace
}  // namespace huevane

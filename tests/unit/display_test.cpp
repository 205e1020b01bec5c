// The picture surface, frame presentation, and recovery after a loss of
// exclusive mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/constants.h"
#include "platform/failure.h"
#include "tests/unit/program_fixture.h"

namespace huevane {
namespace {

using namespace platform;
using fake::Key;
using fake::LoseExclusive;
using fake::Paint;
using fake::RegainExclusive;
using testing::kPicture0;
using testing::kPicture1;
using testing::ProgramRun;

std::vector<std::string> Loads(const fake::RecordingPlatform& platform) {
  std::vector<std::string> files;
  for (const std::string& call : platform.calls) {
    if (call.starts_with("CreateSurfaceFromFile(")) {
      files.push_back(call.substr(22, call.find(',') - 22));
    }
  }
  return files;
}

// The calls after the first that starts with `from`, up to the next that
// starts with `to`.
std::vector<std::string> Between(const std::vector<std::string>& calls, const std::string& from,
                                 const std::string& to) {
  auto first = std::find_if(calls.begin(), calls.end(),
                            [&](const std::string& c) { return c.starts_with(from); });
  auto last =
      std::find_if(first, calls.end(), [&](const std::string& c) { return c.starts_with(to); });
  return {first, last};
}

long Count(const std::vector<std::string>& calls, const std::string& prefix) {
  return std::count_if(calls.begin(), calls.end(),
                       [&](const std::string& c) { return c.starts_with(prefix); });
}

TEST(InitSurfaces, TheRandomNumberPicksTheFile) {
  const struct {
    float random;
    const std::string& file;
  } cases[] = {{0.0f, kPicture0},
               {0.25f, kPicture0},
               {0.49999997f, kPicture0},
               {0.5f, kPicture1},
               {0.99999994f, kPicture1}};
  for (const auto& c : cases) {
    ProgramRun run;
    run.platform.QueueRandom(c.random);
    run.EndAfterFrames(1);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(Loads(run.platform), std::vector<std::string>{c.file}) << c.random;
    EXPECT_EQ(run.platform.screen,
              c.file == kPicture0 ? fake::RampPicture() : fake::FlatPicture(7));
  }
}

TEST(InitSurfaces, JoinsTheFolderAsItIs) {
  ProgramRun run;
  run.platform.programFolder = "/srv/demo dir";
  run.platform.AddPicture("/srv/demo dir/backdrop1.bmp", fake::FlatPicture(1));
  run.platform.QueueRandom(0.75f);
  run.platform.QueueYield({Key{VK_ESCAPE}});
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(Loads(run.platform), std::vector<std::string>{"/srv/demo dir/backdrop1.bmp"});
}

TEST(InitSurfaces, ReseedsDrawsAndSetsTheCurrentPaletteOnEveryCall) {
  ProgramRun run;
  run.platform.QueueRandom(0.1f);
  run.platform.QueueRandom(0.9f);
  run.AfterNextFrame({std::function<void()>([&] { run.form.InitSurfaces(); })});
  run.EndAfterFrames(1);
  run.Run();
  EXPECT_EQ(Loads(run.platform), (std::vector<std::string>{kPicture0, kPicture1}));
  EXPECT_EQ(run.platform.Count("SeedRandomFromClock()"), 2);
  const auto second = run.platform.CallsFrom("CreateSurfaceFromFile(/opt/huevane/backdrop1");
  ASSERT_GE(second.size(), 2u);
  // The palette current at that moment: the one the first pass made.
  EXPECT_EQ(second[1], "backdrop#2.SetPalette(palette#2)");
  EXPECT_EQ(run.platform.liveSurfaces(), 3) << "the first picture is released";
}

TEST(InitSurfaces, MissingFileFailsToTheCallerWithThePictureAlreadyReleased) {
  ProgramRun run;
  bool failed = false;
  run.platform.QueueYield({std::function<void()>([&] {
    run.platform.pictures.clear();
    try {
      run.form.InitSurfaces();
    } catch (const Failure& failure) {
      failed = true;
      EXPECT_EQ(failure.status(), status::kFileNotFound);
    }
    EXPECT_EQ(run.form.state().backdropSurface, nullptr);
  })});
  run.platform.QueueYield({Key{VK_ESCAPE}});
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(failed);
}

TEST(Blt, WithExclusiveModeHeldItBlitsAndFlipsWithoutRestoring) {
  ProgramRun run;
  run.EndAfterFrames(3);
  run.Run();
  EXPECT_EQ(run.platform.flips, 3);
  EXPECT_EQ(run.platform.Count("RestoreAllSurfaces"), 0);
  EXPECT_EQ(run.platform.Count("TestCooperativeLevel"), 3);
  EXPECT_EQ(Loads(run.platform).size(), 1u);
}

TEST(Blt, ALossLastingSeveralYieldsRestoresAndReloadsOnceAndKeysCountMeanwhile) {
  ProgramRun run;
  run.platform.QueueRandom(0.0f);
  run.platform.QueueRandom(0.7f);  // the reload picks the other picture
  run.AfterNextFrame({LoseExclusive{}});
  // The next pass waits inside the blit, yielding.
  run.platform.QueueYield({Key{VK_INSERT}});
  run.platform.QueueYield({Key{VK_INSERT}, Key{VK_PRIOR}});
  run.platform.QueueYield({});
  run.platform.QueueYield({RegainExclusive{}});
  run.EndAfterFrames(2);
  EXPECT_EQ(run.Run(), 0);

  EXPECT_EQ(run.platform.Count("RestoreAllSurfaces()"), 1);
  EXPECT_EQ(Loads(run.platform), (std::vector<std::string>{kPicture0, kPicture1}));
  // No palette is rebuilt while the loop waits inside the blit: only the
  // pass that went on to find the loss built one.
  const auto wait = Between(run.platform.calls, "  exclusive mode lost", "RestoreAllSurfaces()");
  EXPECT_EQ(Count(wait, "CreatePalette"), 1);
  EXPECT_EQ(Count(wait, "TestCooperativeLevel() -> " + std::to_string(status::kNoExclusiveMode)),
            4);
  // The keys pressed while away show on the first pass after the return.
  EXPECT_EQ(run.platform.flips, 3);
  EXPECT_EQ(run.platform.screen, fake::FlatPicture(7));
  ASSERT_TRUE(run.platform.screenPalette.has_value());
  EXPECT_EQ((*run.platform.screenPalette)[7], (PaletteEntry{9, 7, 8, 0}));
  EXPECT_FALSE(run.form.state().restorePending);
}

TEST(Blt, AFailedReloadSkipsFramesUntilALaterRestoreLoadsAgain) {
  ProgramRun run;
  run.AfterNextFrame(
      {LoseExclusive{}, std::function<void()>([&] { run.platform.pictures.clear(); })});
  run.platform.QueueYield({RegainExclusive{}});
  run.platform.QueueIdleYields(5);  // the rest of that pass and two more
  run.platform.QueueYield({LoseExclusive{}, std::function<void()>([&] {
                             run.platform.AddPicture(kPicture0, fake::FlatPicture(200));
                           })});
  run.platform.QueueYield({RegainExclusive{}});
  run.EndAfterFrames(1);
  EXPECT_EQ(run.Run(), 0);

  EXPECT_EQ(run.platform.Count("RestoreAllSurfaces()"), 2);
  EXPECT_EQ(Loads(run.platform).size(), 3u);
  // After the failed reload every blit fails and no frame is flipped, while
  // the palette is still rebuilt on every pass.
  const auto dead = Between(run.platform.calls, "RestoreAllSurfaces()", "  exclusive mode lost");
  EXPECT_EQ(Count(dead, "primary.Flip"), 0);
  EXPECT_EQ(Count(dead, "back.BltFast(0, 0, null, "), 2);
  EXPECT_EQ(Count(dead, "CreatePalette"), 2);
  // The second restore loaded the picture again and frames flow.
  EXPECT_EQ(run.platform.screen, fake::FlatPicture(200));
  EXPECT_EQ(run.errors.str(), "");
}

TEST(Blt, BlitAndFlipFailuresSkipTheirFrameSilently) {
  ProgramRun run;
  run.platform.FailCall("BltFast", 2);
  run.platform.FailCall("Flip", 3);
  run.EndAfterFrames(6);
  EXPECT_EQ(run.Run(), 0);
  // Six passes: the second skipped its flip, the fourth's flip failed.
  EXPECT_EQ(run.platform.Count("back.BltFast"), 6);
  EXPECT_EQ(run.platform.Count("primary.Flip"), 5);
  EXPECT_EQ(run.platform.flips, 4);
  EXPECT_EQ(run.platform.Count("CreatePalette"), 7);
  EXPECT_EQ(run.errors.str(), "");
}

// A Paint handled right after exclusive mode came back runs a nested blt;
// the surfaces must still be restored, and only once.
TEST(Blt, NestedPaintRightAfterTheReturnRestoresExactlyOnce) {
  ProgramRun run;
  run.AfterNextFrame({LoseExclusive{}});
  run.platform.QueueYield({RegainExclusive{}});  // in the wait of the outer call
  run.platform.QueueYield({Paint{}});            // its yield after the wait
  run.platform.QueueIdleYields(1);               // the nested call's yield
  run.platform.QueueYield({Key{VK_ESCAPE}});     // the frame loop's
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.platform.Count("RestoreAllSurfaces()"), 1);
  EXPECT_EQ(Loads(run.platform).size(), 2u);
  EXPECT_EQ(run.platform.flips, 3);  // the first frame, the nested one, the outer one
  EXPECT_EQ(run.platform.screen, fake::RampPicture());
  EXPECT_FALSE(run.form.state().restorePending);
}

TEST(Blt, PaintDuringTheWaitWaitsTooAndTheRestoreStillHappensOnce) {
  ProgramRun run;
  run.AfterNextFrame({LoseExclusive{}});
  run.platform.QueueYield({Paint{}});  // a nested call, waiting in its own loop
  run.platform.QueueYield({Key{VK_HOME}});
  run.platform.QueueYield({RegainExclusive{}, Paint{}});  // and one nested in that
  run.platform.QueueIdleYields(4);
  run.EndAfterFrames(1);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.platform.Count("RestoreAllSurfaces()"), 1);
  EXPECT_EQ(Loads(run.platform).size(), 2u);
  EXPECT_EQ(run.platform.screen, fake::RampPicture());
  EXPECT_EQ((*run.platform.screenPalette)[10], (PaletteEntry{10, 11, 10, 0}));
}

TEST(Blt, ALostModeWithNoPicturesStillEndsOnEscape) {
  ProgramRun run;
  run.AfterNextFrame({LoseExclusive{}});
  run.platform.QueueYield({std::function<void()>([&] { run.platform.pictures.clear(); })});
  run.platform.QueueYield({RegainExclusive{}});
  run.EndAfterFrames(2);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.platform.calls.back(), "EndProcess(0)");
  EXPECT_EQ(run.platform.flips, 1);
  EXPECT_EQ(run.form.state().backdropSurface, nullptr);
}

}  // namespace
}  // namespace huevane

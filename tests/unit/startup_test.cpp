// Start-up, the frame loop's first pass, the exit and the failure paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "palette/palette_build.h"
#include "platform/constants.h"
#include "tests/unit/program_fixture.h"

namespace huevane {
namespace {

using namespace platform;
using fake::Key;
using testing::ProgramRun;

// The whole call log of a one-frame run. Entries indented by two spaces are events delivered
// during the yield above them. The picture is loaded with palette#1, the grey ramp, and the first
// pass already puts palette#2 on the primary, before the cooperative-level test and the blit.
const std::vector<std::string> kStartTranscript = {
    "Run()",
    "ShowMessageBox(64, Info)",
    "CreateDirectX()",
    "DirectDrawCreate(\"\")",
    "ShowWindow()",
    "SetCooperativeLevel(hwnd, 81)",
    "SetDisplayMode(640, 480, 8, 0, 0)",
    "CreateSurface({flags 33, caps 536, pixel format 32, back buffers 1, size 0x0})",
    "primary.GetAttachedSurface(4, 0, 0, 0)",
    "back.GetSurfaceDesc()",
    "CreatePalette(68) -> palette#1",
    "primary.SetPalette(palette#1)",
    "SeedRandomFromClock()",
    "NextRandom() -> 0.25",
    "CreateSurfaceFromFile(/opt/huevane/backdrop0.bmp, "
    "{flags 7, caps 64, pixel format 32, back buffers 0, size 640x480})",
    "backdrop#1.SetPalette(palette#1)",
    // The first pass of the frame loop.
    "CreatePalette(68) -> palette#2",
    "primary.SetPalette(palette#2)",
    "TestCooperativeLevel() -> 0",
    "YieldToEvents()",
    "back.BltFast(0, 0, backdrop#1, {0, 0, 640, 480}, 16)",
    "primary.Flip(null, 1)",
    "YieldToEvents()",
    "  KeyDown(27, 0)",
    "RestoreDisplayMode()",
    "SetCooperativeLevel(hwnd, 8)",
    "EndProcess(0)",
};

TEST(Startup, NormalStartRunsEveryStepInOrderAndEscapeEnds) {
  ProgramRun run;
  run.platform.QueueRandom(0.25f);
  run.platform.QueueYield({});
  // Yields are served in order: the empty one falls inside the blit, before BltFast, and Escape
  // arrives at the pass's closing yield, after the Flip, so one full frame is in the log.
  run.platform.QueueYield({Key{VK_ESCAPE}});
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.platform.calls, kStartTranscript);
  EXPECT_EQ(run.errors.str(), "");
}

TEST(Startup, HelpMessageIsTheEighteenLinesEachEndedByACarriageReturn) {
  ProgramRun run;
  run.platform.FailCall("CreateDirectX", 1);  // stop right after the box
  run.Run();
  // Rows are parted by a carriage return alone, and a blank row is a space followed by one; the
  // comparison is exact on both.
  EXPECT_EQ(run.platform.messageText,
            "Controls:\rINSERT = Increase amount of red\rDELETE = Decrease amount of red\r \r"
            "HOME = Increase amount of green\rEND = Decrease amount of green\r \r"
            "PAGE UP = Increase amount of blue\rPAGE DOWN = Decrease the amount of blue\r \r"
            "UP ARROW = Increase all colours\rDOWN ARROW = Decrease all colours\r \r"
            "ENTER = Reset all values\rESCAPE / Left Mouse Button = Exit Program\r \r"
            "If you like this example, visit me at:\rhttps://huevane.example/\r");
  EXPECT_EQ(run.platform.messageTitle, "Info");
  EXPECT_EQ(run.platform.messageStyle, MB_ICONINFORMATION);
}

TEST(Startup, FirstPassShowsThePictureThroughTheGreyRamp) {
  ProgramRun run;
  run.EndAfterFrames(1);
  run.Run();
  PaletteTable ramp{};
  BuildGreyRamp(ramp);
  ASSERT_EQ(run.platform.flips, 1);
  EXPECT_EQ(run.platform.screenPalette, ramp);
  EXPECT_EQ(run.platform.screen, fake::RampPicture());
  const ProgramState& s = run.form.state();
  EXPECT_TRUE(s.displayReady);
  // Escape has ended the run, yet running is still true: the exit does not clear this flag.
  EXPECT_TRUE(s.running);
  EXPECT_EQ(s.redOffset, 0);
  EXPECT_EQ(s.greenOffset, 0);
  EXPECT_EQ(s.blueOffset, 0);
  EXPECT_EQ(s.backBufferDesc.dwWidth, 640u);
  EXPECT_EQ(s.backBufferDesc.dwHeight, 480u);
}

TEST(Startup, PaintBeforeStartUpHasFinishedDoesNothing) {
  ProgramRun run;
  run.form.Paint();
  EXPECT_TRUE(run.platform.calls.empty());

  // Painted while the window is being shown, before the display is ready.
  run.platform.onShow = {fake::Paint{}};
  run.EndAfterFrames(1);
  run.Run();
  // From ShowWindow on, the log has Paint directly followed by the next start-up step, so the
  // early paint made no platform call of its own.
  const auto after = run.platform.CallsFrom("ShowWindow()");
  ASSERT_GE(after.size(), 3u);
  EXPECT_EQ(after[1], "  Paint");
  EXPECT_EQ(after[2], "SetCooperativeLevel(hwnd, 81)");
}

TEST(Startup, MissingPicturesEndTheRunWithStatusOneAndTheReason) {
  ProgramRun run;
  run.platform.pictures.clear();
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(run.errors.str(),
            "huevane: CreateSurfaceFromFile: cannot open /opt/huevane/backdrop0.bmp: "
            "No such file or directory\n");
  const auto tail = run.platform.CallsFrom("CreateSurfaceFromFile(");
  // The failed load, two restore calls and the end: four entries leave no room for a second
  // attempt with the other picture.
  ASSERT_EQ(tail.size(), 4u);
  EXPECT_EQ(tail[1], "RestoreDisplayMode()");
  EXPECT_EQ(tail[3], "EndProcess(1)");
  EXPECT_EQ(run.platform.Count("primary.Flip"), 0);
}

TEST(Startup, OverflowInThePaletteRebuildTakesTheErrorPath) {
  ProgramRun run;
  // The range step keeps offsets within +-255, so drive the rebuild directly
  // from a handler, as the loop would with an offset that large.
  run.AfterNextFrame({std::function<void()>([&] {
    // Only index 0 would still fit in 16 bits, as 32767 + 0; index 1 already gives 32768. The
    // failure then travels out of the handler and the yield to the program's error path.
    const std::int16_t big = 32767;
    run.form.ModifyPalette(big, big, big);
  })});
  EXPECT_EQ(run.Run(), 1);
  // Searching backwards from position 0 makes this a prefix test, so the wording after "overflow"
  // is left open.
  EXPECT_EQ(run.errors.str().rfind("huevane: ModifyPalette: overflow", 0), 0u) << run.errors.str();
  EXPECT_EQ(run.platform.calls.back(), "EndProcess(1)");
  EXPECT_EQ(run.platform.Count("RestoreDisplayMode()"), 1);
}

TEST(Startup, FailedPaletteCreationKeepsThePreviousPalette) {
  ProgramRun run;
  // The first CreatePalette makes the grey ramp, so the second is the frame loop's first rebuild.
  // The current palette may be replaced only once the new one exists.
  run.platform.FailCall("CreatePalette", 2);
  EXPECT_EQ(run.Run(), 1);
  // The grey ramp from start-up is still the current palette.
  ASSERT_NE(run.form.state().currentPalette, nullptr);
  EXPECT_EQ(dynamic_cast<fake::FakePalette&>(*run.form.state().currentPalette).name, "palette#1");
}

TEST(Startup, WithoutADisplayTheHelpCannotBeShownAndTheRunEndsWithStatusOne) {
  ProgramRun run;
  run.platform.FailCall("ShowMessageBox", 1);
  EXPECT_EQ(run.Run(), 1);
  // The help box comes before any DirectX call, and its failure ends up in the platform's
  // unhandled text, whereas the missing-picture and overflow runs above leave their message in
  // errors.
  EXPECT_EQ(run.platform.unhandled, "ShowMessageBox: made to fail by the test");
  EXPECT_EQ(run.platform.Count("CreateDirectX"), 0);
  EXPECT_EQ(run.platform.calls.back(), "EndProcess(1)");
}

}  // namespace
}  // namespace huevane

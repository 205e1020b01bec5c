// What the window system says about the window decides exclusive mode,
// headless: the events are pushed as it would send them.
#include <gtest/gtest.h>

#include "tests/sdl/chain.h"
#include "tests/sdl/headless.h"
#include "tests/sdl/in_window.h"

namespace huevane::platform::sdl::testing {
namespace {

using Loss = Headless;

// Each pass draws a frame, loses the mode, checks what is refused meanwhile, undoes the loss,
// restores and draws again.
TEST_F(Loss, SwitchingAwayMinimisingAndHidingLoseItUntilTheyAreUndone) {
  struct Case {
    SDL_WindowEventID away, back;
  };
  for (const Case how : {Case{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                         Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                         Case{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
    // Each case gets its own platform and window, so no loss carries over to the next.
    InWindow([&](WindowServices& window, RecordingEvents&) {
      Chain c = OpenChain(window);
      // x | 1 turns columns 0, 1, 2, 3 into indices 1, 1, 3, 3, so index 0 never occurs in the
      // picture.
      auto picture = Picture(*c.directDraw, [](std::uint32_t x, std::uint32_t) {
        return static_cast<std::uint8_t>(x | 1);
      });
      DrawFrame(c, picture, DistinctColours());
      PushWindowEvent(window, how.away);
      // The pushed event waits in SDL's queue until this call lets the window handle it.
      window.YieldToEvents();
      EXPECT_EQ(c.directDraw->TestCooperativeLevel(), status::kNoExclusiveMode) << how.away;
      // The flip reports the lost surface, where the test above reports the lost mode.
      EXPECT_EQ(StatusOf([&] { c.primary->Flip(nullptr, DDFLIP_WAIT); }), status::kSurfaceLost);
      // Restoring is refused while the mode is away, so it has to wait for the event that undoes
      // the loss.
      EXPECT_EQ(StatusOf([&] { c.directDraw->RestoreAllSurfaces(); }), status::kNoExclusiveMode);
      PushWindowEvent(window, how.back);
      window.YieldToEvents();
      // DD_OK at once, because the earlier test already reported this loss.
      EXPECT_EQ(c.directDraw->TestCooperativeLevel(), DD_OK) << how.back;
      // Called bare: a Failure thrown here reaches InWindow, which fails the test.
      c.directDraw->RestoreAllSurfaces();
      picture = Picture(*c.directDraw, [](std::uint32_t x, std::uint32_t) {
        return static_cast<std::uint8_t>(x | 1);
      });  // reloaded, as the program does
      DrawFrame(c, picture, DistinctColours());
      // Column 0 holds index 1, hence entry 1 of the colours.
      EXPECT_EQ(ReadWindow(window).at(0, 0), Rgb(DistinctColours()[1]));
    });
  }
}

TEST_F(Loss, ALossIsReportedEvenWhenFocusCameBackBeforeTheTest) {
  InWindow([](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    // One yield handles both events, so focus is already back when the level is first tested.
    window.YieldToEvents();
    EXPECT_EQ(c.directDraw->TestCooperativeLevel(), status::kNoExclusiveMode);
    EXPECT_EQ(c.directDraw->TestCooperativeLevel(), DD_OK);
    // DD_OK from the level does not bring the surfaces back: the flip fails until
    // RestoreAllSurfaces has run.
    EXPECT_EQ(StatusOf([&] { c.primary->Flip(nullptr, DDFLIP_WAIT); }), status::kSurfaceLost);
    c.directDraw->RestoreAllSurfaces();
    c.primary->Flip(nullptr, DDFLIP_WAIT);
  });
}

// Until the program asks for exclusive mode, and after it gives it back,
// the window's comings and goings are no loss.
TEST_F(Loss, FocusChangesOutsideExclusiveModeAreNoLoss) {
  InWindow([](WindowServices& window, RecordingEvents&) {
    auto directDraw = window.CreateDirectX()->DirectDrawCreate("");
    window.ShowWindow();
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    window.YieldToEvents();
    // Asked for only after focus has gone and come back, so those events must leave no loss
    // pending.
    directDraw->SetCooperativeLevel(window.Handle(),
                                    DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX);
    // This has to be the first test of the level, since a pending loss would show only once.
    EXPECT_EQ(directDraw->TestCooperativeLevel(), DD_OK);
  });
}

}  // namespace
}  // namespace huevane::platform::sdl::testing

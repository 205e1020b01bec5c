// The window services around the drawing API, and the backstop of Run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/constants.h"
#include "tests/sdl/headless.h"
#include "tests/sdl/in_window.h"

namespace huevane::platform::sdl::testing {
namespace {

using Services = Headless;

// The first platform object never enters Run, so its handle is 0 and calls that need a display
// fail with kNoDisplay. The checks inside the lambda use the services InWindow passes in.
TEST_F(Services, TheWindowExistsOnlyInsideRun) {
  auto platform = CreateSdlPlatform({.clock = nullptr, .invisibleDrivers = true});
  EXPECT_EQ(platform->Handle(), 0u);
  EXPECT_EQ(StatusOf([&] { platform->CreateDirectX()->DirectDrawCreate(""); }), status::kNoDisplay);
  EXPECT_EQ(StatusOf([&] { platform->ShowWindow(); }), status::kNoDisplay);
  InWindow([](WindowServices& window, RecordingEvents&) {
    EXPECT_NE(window.Handle(), 0u);
    SDL_Window* w = WindowOf(window);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(w), "Huevane");
    const Uint32 flags = SDL_GetWindowFlags(w);
    EXPECT_NE(flags & SDL_WINDOW_BORDERLESS, 0u);
    EXPECT_NE(flags & SDL_WINDOW_HIDDEN, 0u) << "the window is hidden until ShowWindow";
    // Start values that differ from the expected ones, so a query that wrote nothing would fail
    // the checks below.
    int x = -1, y = -1, width = 0, height = 0;
    SDL_GetWindowPosition(w, &x, &y);
    SDL_GetWindowSize(w, &width, &height);
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(width, desktop.w);
    EXPECT_EQ(height, desktop.h);
    window.ShowWindow();
    EXPECT_NE(SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN, 0u);
  });
}

// The refusal ends the process, so it all happens in the death test's child. The pattern is
// anchored at both ends: standard error must hold this one line and nothing else.
TEST_F(Services, ASecondRunWhileOneIsActiveIsRefused) {
  EXPECT_EXIT(InWindow([](WindowServices&, RecordingEvents&) {
                auto second = CreateSdlPlatform({.clock = nullptr, .invisibleDrivers = true});
                RecordingEvents events;
                events.onLoad = [] {};
                second->Run(events);
              }),
              ::testing::ExitedWithCode(1),
              "^huevane: Run: the window system is running already\n$");
}

TEST_F(Services, ProgramFolderAndRandomNumbers) {
  InWindow([](WindowServices& window, RecordingEvents&) {
    // No picture beside the test executable: the data folder beside it.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe");
    // Compared as text, so the ".." must stay unresolved: an executable in /usr/bin gives
    // /usr/bin/../share/games/huevane.
    EXPECT_EQ(window.ProgramFolder(),
              executable.parent_path().string() + "/../share/games/huevane");
    window.SeedRandomFromClock();
    // Below the range of NextRandom, to mark that there is no earlier number: the first draw can't
    // count as a change.
    float previous = -1;
    bool varied = false;
    for (int i = 0; i < 200; ++i) {
      const float v = window.NextRandom();
      ASSERT_GE(v, 0.0f);
      ASSERT_LT(v, 1.0f);
      varied |= previous >= 0 && v != previous;
      previous = v;
    }
    // The seed comes from the clock, so no exact sequence can be expected, only the range and some
    // change.
    EXPECT_TRUE(varied);
  });
}

// The threadsafe style runs the test binary anew for the child, and the variables are unset there
// only, so later tests keep their environment. The text after "SDL_Init: " is SDL's own and may be
// anything on one line. Had onLoad run, its "Load ran" line would break the anchored match.
TEST(Backstop, NoDisplayEndsAtOnceWithOneLineAndStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("XDG_RUNTIME_DIR");
        auto platform = CreateSdlPlatform({.clock = nullptr, .invisibleDrivers = true});
        RecordingEvents events;
        events.onLoad = [] { std::fputs("Load ran\n", stderr); };
        platform->Run(events);
      },
      ::testing::ExitedWithCode(1), "^huevane: SDL_Init: [^\n]+\n$");
}

// The line is built from the failure's operation and reason. Its status code shows neither in the
// text nor in the exit status, which is 1.
TEST_F(Services, AFailureEscapingLoadEndsTheProcessWithItsMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto platform = CreateSdlPlatform({.clock = nullptr, .invisibleDrivers = true});
        RecordingEvents events;
        events.onLoad = [] { throw Failure("SetDisplayMode", status::kUnsupportedMode, "no"); };
        platform->Run(events);
      },
      ::testing::ExitedWithCode(1), "^huevane: SetDisplayMode: no\n$");
}

// The 14 characters fit in the 4096-byte buffer, so they reach the pipe only if EndProcess flushes
// before it ends the process. The status 7 must come through unchanged.
TEST_F(Services, EndProcessFlushesOutputAndEndsWithTheStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(InWindow([](WindowServices& window, RecordingEvents&) {
                std::setvbuf(stderr, nullptr, _IOFBF,
                             4096);  // nothing reaches the pipe unless flushed
                std::fputs("still buffered", stderr);
                window.EndProcess(7);
              }),
              ::testing::ExitedWithCode(7), "^still buffered$");
}

}  // namespace
}  // namespace huevane::platform::sdl::testing

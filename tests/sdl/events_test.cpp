// SDL's events become the window's events, headless.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/sdl/headless.h"
#include "tests/sdl/in_window.h"

namespace huevane::platform::sdl::testing {
namespace {

using Events = Headless;
using Key = std::pair<std::int16_t, std::int16_t>;

TEST_F(Events, KeyPressesAndRepeatsBecomeKeyDownWithWindowsCodes) {
  InWindow([](WindowServices& window, RecordingEvents& events) {
    window.ShowWindow();
    window.YieldToEvents();
    // Showing the window and yielding once uses up the start-up events; clearing then leaves only
    // the keys pushed below.
    events.keys.clear();
    PushKey(window, SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE);
    PushKey(window, SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, true);  // auto-repeat
    // Shift and Ctrl add up to 3 whichever side they are on, and Alt alone gives 4 further down.
    // NumLock does not count: the keypad Enter arrives with 0.
    PushKey(window, SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_LSHIFT | KMOD_RCTRL);
    PushKey(window, SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NONE);  // NumLock off: Page Up
    PushKey(window, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM);
    PushKey(window, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LALT);
    PushKey(window, SDL_SCANCODE_KP_EQUALS, SDLK_KP_EQUALS, KMOD_NONE);  // no Windows code
    window.YieldToEvents();
    // Seven presses were pushed and six arrive, because the key without a Windows code is dropped
    // rather than reported as 0.
    EXPECT_EQ(events.keys,
              (std::vector<Key>{{45, 0}, {45, 0}, {45, 3}, {33, 0}, {13, 0}, {27, 4}}));
  });
}

TEST_F(Events, AClickIsALeftPressAndReleaseOnTheWindow) {
  InWindow([](WindowServices& window, RecordingEvents& events) {
    window.ShowWindow();
    window.YieldToEvents();
    PushButton(window, true, SDL_BUTTON_LEFT, 10, 10);
    window.YieldToEvents();
    EXPECT_EQ(events.clicks, 0) << "a press alone is no click";
    // The release is a little away from the press, at (12, 11) instead of (10, 10), and still
    // completes the click.
    PushButton(window, false, SDL_BUTTON_LEFT, 12, 11);
    window.YieldToEvents();
    EXPECT_EQ(events.clicks, 1);

    PushButton(window, false, SDL_BUTTON_LEFT, 10, 10);  // a release with no press
    PushButton(window, true, SDL_BUTTON_RIGHT, 10, 10);
    PushButton(window, false, SDL_BUTTON_RIGHT, 10, 10);
    // A press on the window is not enough: the release at x 5000 is outside it, so the count stays
    // at 1.
    PushButton(window, true, SDL_BUTTON_LEFT, 10, 10);
    PushButton(window, false, SDL_BUTTON_LEFT, 5000, 10);  // released off the window
    window.YieldToEvents();
    EXPECT_EQ(events.clicks, 1);
  });
}

TEST_F(Events, ExposeIsPaintAndTheCloseRequestIsCloseRequest) {
  InWindow([](WindowServices& window, RecordingEvents& events) {
    window.ShowWindow();
    window.YieldToEvents();
    // Showing the window may have painted already, so only the difference is checked.
    const int paints = events.paints;
    PushWindowEvent(window, SDL_WINDOWEVENT_EXPOSED);
    PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
    window.YieldToEvents();
    EXPECT_EQ(events.paints, paints + 1);
    EXPECT_EQ(events.closeRequests, 1);
  });
}

TEST_F(Events, AHandlerThatYieldsAgainStillSeesEveryEventOnce) {
  InWindow([](WindowServices& window, RecordingEvents& events) {
    window.ShowWindow();
    window.YieldToEvents();
    events.keys.clear();
    // Paint yields, as the program's presentation does, while keys are queued.
    int depth = 0;
    // The handler calls back into the event loop that called it, so queued events may be delivered
    // by the inner yield or the outer one.
    events.onPaint = [&] {
      ++depth;
      window.YieldToEvents();
      --depth;
    };
    PushWindowEvent(window, SDL_WINDOWEVENT_EXPOSED);
    PushKey(window, SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE);
    PushWindowEvent(window, SDL_WINDOWEVENT_EXPOSED);
    PushKey(window, SDL_SCANCODE_END, SDLK_END, KMOD_NONE);
    const int paints = events.paints;
    window.YieldToEvents();
    // The second expose, queued before the first was painted, is painted by it.
    EXPECT_EQ(events.paints, paints + 1);
    // Whichever yield delivered them, Home and End arrive once each and in the order they were
    // pushed.
    EXPECT_EQ(events.keys, (std::vector<Key>{{36, 0}, {35, 0}}));
    EXPECT_EQ(depth, 0);
  });
}

TEST_F(Events, AStormOfExposesWhilePaintYieldsNeverNestsPaint) {
  InWindow([](WindowServices& window, RecordingEvents& events) {
    window.ShowWindow();
    window.YieldToEvents();
    // Paint yields, as the program's presentation does; each yield would
    // otherwise take the next queued expose and paint inside the last Paint.
    int depth = 0, deepest = 0;
    events.onPaint = [&] {
      // Counts itself in before yielding, so a Paint started inside another would record a depth
      // of 2.
      deepest = std::max(deepest, ++depth);
      window.YieldToEvents();
      --depth;
    };
    constexpr int kExposes = 5000;
    for (int i = 0; i < kExposes; ++i) PushWindowEvent(window, SDL_WINDOWEVENT_EXPOSED);
    const int paints = events.paints;
    window.YieldToEvents();
    EXPECT_EQ(deepest, 1);
    // How many exposes one Paint answers is left open: any count from 1 to 5000 passes, as long as
    // no Paint runs inside another.
    EXPECT_GE(events.paints - paints, 1);
    EXPECT_LE(events.paints - paints, kExposes);
    EXPECT_EQ(depth, 0);
  });
}

}  // namespace
}  // namespace huevane::platform::sdl::testing

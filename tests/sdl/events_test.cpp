// SDL's events become the window's events, headless.
#include <gtest/gtest.h>

#include "tests/sdl/headless.h"
#include "tests/sdl/in_window.h"

namespace huevane::platform::sdl::testing {
namespace {

using Events = Headless;
using Key = std::pair<std::int16_t, std::int16_t>;

TEST_F(Events, KeyPressesAndRepeatsBecomeKeyDownWithWindowsCodes) {
  InWindow([](WindowServices& window, RecordingEvents& events) {
    window.ShowWindow();
    window.DoEvents();
    events.keys.clear();
    PushKey(window, SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE);
    PushKey(window, SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, true);  // auto-repeat
    PushKey(window, SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_LSHIFT | KMOD_RCTRL);
    PushKey(window, SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NONE);  // NumLock off: Page Up
    PushKey(window, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM);
    PushKey(window, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LALT);
    PushKey(window, SDL_SCANCODE_KP_EQUALS, SDLK_KP_EQUALS, KMOD_NONE);  // no Windows code
    window.DoEvents();
    EXPECT_EQ(events.keys,
              (std::vector<Key>{{45, 0}, {45, 0}, {45, 3}, {33, 0}, {13, 0}, {27, 4}}));
  });
}

TEST_F(Events, AClickIsALeftPressAndReleaseOnTheWindow) {
  InWindow([](WindowServices& window, RecordingEvents& events) {
    window.ShowWindow();
    window.DoEvents();
    PushButton(window, true, SDL_BUTTON_LEFT, 10, 10);
    window.DoEvents();
    EXPECT_EQ(events.clicks, 0) << "a press alone is no click";
    PushButton(window, false, SDL_BUTTON_LEFT, 12, 11);
    window.DoEvents();
    EXPECT_EQ(events.clicks, 1);

    PushButton(window, false, SDL_BUTTON_LEFT, 10, 10);  // a release with no press
    PushButton(window, true, SDL_BUTTON_RIGHT, 10, 10);
    PushButton(window, false, SDL_BUTTON_RIGHT, 10, 10);
    PushButton(window, true, SDL_BUTTON_LEFT, 10, 10);
    PushButton(window, false, SDL_BUTTON_LEFT, 5000, 10);  // released off the window
    window.DoEvents();
    EXPECT_EQ(events.clicks, 1);
  });
}

TEST_F(Events, ExposeIsPaintAndTheCloseRequestIsQueryUnload) {
  InWindow([](WindowServices& window, RecordingEvents& events) {
    window.ShowWindow();
    window.DoEvents();
    const int paints = events.paints;
    PushWindowEvent(window, SDL_WINDOWEVENT_EXPOSED);
    PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
    window.DoEvents();
    EXPECT_EQ(events.paints, paints + 1);
    EXPECT_EQ(events.unloads, 1);
  });
}

TEST_F(Events, AHandlerThatYieldsAgainStillSeesEveryEventOnce) {
  InWindow([](WindowServices& window, RecordingEvents& events) {
    window.ShowWindow();
    window.DoEvents();
    events.keys.clear();
    // Paint yields, as the program's presentation does, while keys are queued.
    int depth = 0;
    events.onPaint = [&] {
      ++depth;
      window.DoEvents();
      --depth;
    };
    PushWindowEvent(window, SDL_WINDOWEVENT_EXPOSED);
    PushKey(window, SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE);
    PushWindowEvent(window, SDL_WINDOWEVENT_EXPOSED);
    PushKey(window, SDL_SCANCODE_END, SDLK_END, KMOD_NONE);
    const int paints = events.paints;
    window.DoEvents();
    EXPECT_EQ(events.paints, paints + 2);
    EXPECT_EQ(events.keys, (std::vector<Key>{{36, 0}, {35, 0}}));
    EXPECT_EQ(depth, 0);
  });
}

}  // namespace
}  // namespace huevane::platform::sdl::testing

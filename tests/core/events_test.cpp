// The window services: the backend's events as the window's, the idle wait,
// and the run's backstop.
#include <gtest/gtest.h>

#include "platform/constants.h"
#include "platform/failure.h"
#include "tests/core/screen_fixture.h"

namespace huevane::core_testing {
namespace {

using core::BackendEvent;
using Kind = BackendEvent::Kind;
using Handled = std::vector<std::string>;

// The cases share one program and one window, so a press left pending by one would leak into the
// next. The order uses that: the lone release comes right after the release off the window, and
// gives no Click only if that earlier release ended its press.
TEST(Events, KeysCloseRequestsAndClicksReachTheirHandlers) {
  Program p;
  Recorded r;
  InWindow(p, r, [&] {
    const struct {
      const char* what;
      std::vector<BackendEvent> events;
      Handled handled;
    } cases[] = {
        {"keys in order, repeats too",
         {BackendEvent::KeyDown(45, 0), BackendEvent::KeyDown(45, 0), BackendEvent::KeyDown(38, 5)},
         {"KeyDown(45, 0)", "KeyDown(45, 0)", "KeyDown(38, 5)"}},
        {"the close request", {BackendEvent::Of(Kind::kCloseRequest)}, {"CloseRequest"}},
        {"a left press and release over the window",
         {BackendEvent::ButtonDown(1), BackendEvent::ButtonUp(1, true)},
         {"Click"}},
        {"released off the window",
         {BackendEvent::ButtonDown(1), BackendEvent::ButtonUp(1, false)},
         {}},
        {"a release with no press", {BackendEvent::ButtonUp(1, true)}, {}},
        {"other buttons", {BackendEvent::ButtonDown(3), BackendEvent::ButtonUp(3, true)}, {}},
        {"a press the window system cancelled",
         {BackendEvent::ButtonDown(1), BackendEvent::Of(Kind::kButtonCancel),
          BackendEvent::ButtonUp(1, true)},
         {}},
    };
    for (const auto& c : cases) {
      r.handled.clear();
      for (const auto& e : c.events) p.backend->Queue(e);
      p.window->YieldToEvents();
      EXPECT_EQ(r.handled, c.handled) << c.what;
    }
  });
}

// Paint yields, as the program's presentation does, while more events wait.
TEST(Events, PaintNeverNestsAndAnExposeStormIsOnePaint) {
  // Each Paint raises depth on entry and lowers it after its yield. A Paint started from inside
  // that yield would find depth at 1 and push deepest to 2.
  Program p;
  Recorded r;
  int depth = 0, deepest = 0, paints = 0;
  r.onPaint = [&] {
    deepest = std::max(deepest, ++depth);
    // Only the first Paint queues more damage; if each one did, every Paint would call for
    // another. This expose lands behind the key, so it cannot merge into the storm that came
    // before.
    if (++paints == 1) p.backend->Queue(BackendEvent::Of(Kind::kExpose));  // damage meanwhile
    p.window->YieldToEvents();
    --depth;
  };
  InWindow(p, r, [&] {
    for (int i = 0; i < 5000; ++i) p.backend->Queue(BackendEvent::Of(Kind::kExpose));
    p.backend->Queue(BackendEvent::KeyDown(36, 0));
    p.window->YieldToEvents();
  });
  EXPECT_EQ(deepest, 1);
  // The storm, and the damage during its Paint: two, and the key in between.
  EXPECT_EQ(r.handled, (Handled{"Paint", "KeyDown(36, 0)", "Paint"}));
}

// The key and the whole click made during the box are dropped, but the expose must survive, or the
// damage would stay unpainted.
TEST(Events, WhatIsTypedForTheMessageBoxDoesNotReachTheProgram) {
  Program p;
  Recorded r;
  InWindow(p, r, [&] {
    p.backend->duringMessageBox = {BackendEvent::KeyDown(13, 0), BackendEvent::ButtonDown(1),
                                   BackendEvent::ButtonUp(1, true),
                                   BackendEvent::Of(Kind::kExpose)};
    p.window->ShowMessageBox("text", MB_ICONINFORMATION, "Info");
    p.window->YieldToEvents();
  });
  EXPECT_EQ(r.handled, Handled{"Paint"});
}

// Only while the program waits for exclusive mode do its yields sleep, and
// then for a moment at most.
TEST(Events, YieldsSleepOnlyWhileWaitingForExclusiveMode) {
  // Four yields, one sleep: none while running, 10 ms with the mode away and the queue empty, none
  // with a key queued, none once the mode is back.
  Program p;
  Recorded r;
  InWindow(p, r, [&] {
    p.StartUp();
    p.window->YieldToEvents();
    EXPECT_TRUE(p.backend->waits.empty()) << "a yield slept while the program runs";
    p.screen().held = false;
    // No loss event is queued here, so it is this call that tells the program the mode is gone.
    // The matching call further down ends the waiting.
    ASSERT_NE(p.directDraw->TestCooperativeLevel(), DD_OK);
    p.window->YieldToEvents();
    p.backend->Queue(BackendEvent::KeyDown(45, 0));
    p.window->YieldToEvents();  // an event waiting: no sleep
    EXPECT_EQ(p.backend->waits,
              (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(10)}));
    p.screen().held = true;
    ASSERT_EQ(p.directDraw->TestCooperativeLevel(), DD_OK);
    p.window->YieldToEvents();
    EXPECT_EQ(p.backend->waits.size(), 1u);
  });
}

TEST(Services, TheProgramFolderAndRandomNumbers) {
  Program p;
  // No picture beside /opt/huevane/huevane: the data folder an install has.
  EXPECT_EQ(p.window->ProgramFolder(), "/opt/huevane/../share/games/huevane");
  EXPECT_EQ(p.window->Handle(), fake::FakeBackend::kHandle);
  p.window->SeedRandomFromClock();
  std::vector<float> first;
  for (int i = 0; i < 4; ++i) first.push_back(p.window->NextRandom());
  // Seeding again within the same moment must still change the sequence, so a seed of whole
  // seconds would fail here.
  p.window->SeedRandomFromClock();
  std::vector<float> second;
  for (int i = 0; i < 4; ++i) second.push_back(p.window->NextRandom());
  EXPECT_NE(first, second) << "the clock's seed gave the same sequence twice";
}

// Runs the given function as the program's Load, so that a test chooses what escapes from it.
class Throws final : public WindowEvents {
 public:
  explicit Throws(std::function<void()> load) : load_(std::move(load)) {}
  void Load() override { load_(); }
  void KeyDown(std::int16_t, std::int16_t) override {}
  void Click() override {}
  void Paint() override {}
  void CloseRequest() override {}

 private:
  std::function<void()> load_;
};

// Whatever escapes Load ends the run: one line, status 1.
TEST(BackstopDeathTest, WhateverEscapesTheProgramIsOneLineAndStatusOne) {
  // The threadsafe style starts the test binary afresh for the child instead of going on from a
  // fork, so threads of the parent cannot upset it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // One case for each kind of escape: a Failure prints its call and its text, another standard
  // exception its what(), and an int, which has neither, a fixed text.
  const struct {
    std::function<void()> load;
    const char* line;
  } cases[] = {
      {[] { throw Failure("SetDisplayMode", status::kUnsupportedMode, "no such mode"); },
       "^huevane: SetDisplayMode: no such mode\n$"},
      {[] { throw std::bad_alloc(); }, "^huevane: std::bad_alloc\n$"},
      {[] { throw 42; }, "^huevane: a failure of unknown kind\n$"},
  };
  for (const auto& c : cases) {
    // The program is built inside the statement so that it lives in the child process alone. The
    // pattern is anchored at both ends, so any further output on stderr fails the case too.
    EXPECT_EXIT(
        {
          Program p;
          p.backend->exitsForReal = true;
          Throws events(c.load);
          p.window->Run(events);
        },
        ::testing::ExitedWithCode(1), c.line);
  }
}

// Here the end comes from an event during a yield, not from an exception out of Load. If the run
// went on, the statement would finish and the death test would fail.
TEST(BackstopDeathTest, TheDisplayGoingAwayEndsTheRunWithItsReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Program p;
        p.backend->exitsForReal = true;
        Recorded r;
        InWindow(p, r, [&] {
          p.backend->Queue(BackendEvent::DisplayGone("the X server went away"));
          p.window->YieldToEvents();
        });
      },
      ::testing::ExitedWithCode(1), "^huevane: the X server went away\n$");
}

}  // namespace
}  // namespace huevane::core_testing

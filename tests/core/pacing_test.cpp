// One refresh per pass of the frame loop, whatever fails in it.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/core/screen_fixture.h"

namespace huevane::core_testing {
namespace {

using std::chrono::nanoseconds;
constexpr nanoseconds k60Hz(1'000'000'000 / 60);

// Each pass takes `work` of the program's own time; returns the time from
// the end of the first pass to the end of the last of `passes` more.
nanoseconds TimeOfPasses(Program& p, int passes, nanoseconds work,
                         const std::function<void()>& pass) {
  pass();
  const auto start = p.clock().now;
  for (int i = 0; i < passes; ++i) {
    p.clock().Advance(work);
    pass();
  }
  return p.clock().now - start;
}

TEST(Pacing, EveryPassTakesARefreshWhetherItsFrameChangesOrNot) {
  for (const bool changing : {false, true}) {
    SCOPED_TRACE(changing ? "changing" : "unchanged");
    Program p;
    p.StartUp();
    int n = 0;
    const auto elapsed = TimeOfPasses(p, 60, std::chrono::milliseconds(2), [&] {
      p.Pass(changing ? static_cast<std::uint8_t>(++n) : 0);
    });
    EXPECT_EQ(elapsed, 60 * k60Hz);
  }
}

// A missing picture, an unusable screen: no flip, and still no spin.
TEST(Pacing, APassWhoseFrameFailsStillTakesARefresh) {
  const struct {
    const char* what;
    std::function<void(Program&)> breakIt;
  } cases[] = {
      {"no picture", [](Program& p) { p.picture = nullptr; }},
      {"the copy fails", [](Program& p) { p.screen().failing["CopyToBackBuffer"] = -1; }},
      {"the flip fails", [](Program& p) { p.screen().failing["Flip"] = -1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Program p;
    p.StartUp();
    c.breakIt(p);
    EXPECT_EQ(TimeOfPasses(p, 30, nanoseconds(0), [&] { p.Pass(); }), 30 * k60Hz);
  }
}

// A late pass starts a new grid rather than catching up with a burst.
TEST(Pacing, ALatePassIsNotFollowedByABurst) {
  Program p;
  p.StartUp();
  p.Pass();
  p.clock().Advance(std::chrono::milliseconds(100));
  p.clock().sleeps.clear();
  p.Pass();
  p.Pass();
  EXPECT_EQ(p.clock().sleeps, (std::vector<nanoseconds>{nanoseconds(0), k60Hz}));
}

TEST(Pacing, TheRefreshRateIsTheScreensWithinReason) {
  const struct {
    int reported;
    nanoseconds period;
  } cases[] = {{60, k60Hz},
               {75, nanoseconds(1'000'000'000 / 75)},
               {144, nanoseconds(1'000'000'000 / 144)},
               {0, k60Hz},  // unknown
               {23, k60Hz},
               {1000, k60Hz}};  // absurd, as Wine reports some
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reported);
    Program p;
    p.screen().refreshRate = c.reported;
    p.StartUp();
    EXPECT_EQ(TimeOfPasses(p, 10, nanoseconds(0), [&] { p.Pass(); }), 10 * c.period);
  }
}

}  // namespace
}  // namespace huevane::core_testing

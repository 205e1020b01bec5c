// A call that would not change what the screen shows does not reach it.
#include <gtest/gtest.h>

#include "tests/core/screen_fixture.h"

namespace huevane::core_testing {
namespace {

// The screen's calls after the first `skip`.
std::vector<std::string> After(const fake::FakeScreen& screen, std::size_t skip) {
  return {screen.calls.begin() + static_cast<std::ptrdiff_t>(skip), screen.calls.end()};
}

using Calls = std::vector<std::string>;

TEST(ChangeDetection, AtRestNothingIsCopiedColouredOrFlipped) {
  Program p;
  p.StartUp();
  p.Pass();  // the first frame: copy and flip
  p.Pass();  // the back buffer holds the old front: copied once more
  const std::size_t settled = p.screen().calls.size();
  for (int i = 0; i < 100; ++i) p.Pass();
  EXPECT_EQ(After(p.screen(), settled), Calls{});
  EXPECT_EQ(p.screen().front, 7);
}

TEST(ChangeDetection, NewColoursShowThroughAFlipWhereTheScreenNeedsOne) {
  for (const bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "colours show at once" : "colours show at the flip");
    Program p;
    p.screen().coloursAtOnce = atOnce;
    p.StartUp();
    p.Pass();
    p.Pass();
    const std::size_t settled = p.screen().calls.size();
    p.Pass(1);
    p.Pass(1);  // the same colours again
    const Calls expected = atOnce ? Calls{"SetColours"} : Calls{"SetColours", "Flip"};
    EXPECT_EQ(After(p.screen(), settled), expected);
    EXPECT_EQ(p.screen().colours, Colours(1));
  }
}

TEST(ChangeDetection, ANewPictureIsCopiedAndShown) {
  Program p;
  p.StartUp();
  p.Pass();
  p.Pass();
  const std::size_t settled = p.screen().calls.size();
  p.LoadPicture(9);
  p.Pass();
  p.Pass();
  EXPECT_EQ(After(p.screen(), settled),
            (Calls{"CreatePicture", "CopyToBackBuffer", "Flip", "CopyToBackBuffer"}));
  EXPECT_EQ(p.screen().front, 9);
  EXPECT_EQ(p.screen().back, 9);
}

TEST(ChangeDetection, DamageToTheWindowShowsTheFrameAgainWhole) {
  Program p;
  Recorded recorded;
  InWindow(p, recorded, [&] {
    p.StartUp();
    p.Pass();
    p.Pass();
    const std::size_t settled = p.screen().calls.size();
    p.backend->Queue(core::BackendEvent::Of(core::BackendEvent::Kind::kExpose));
    p.window->YieldToEvents();
    p.Pass();
    p.Pass();
    EXPECT_EQ(After(p.screen(), settled), Calls{"Flip(repaintAll)"});
  });
}

// A restore blanks every buffer, the pictures too: nothing from before is
// taken to be on screen or in the back buffer.
TEST(ChangeDetection, AfterARestoreEverythingIsCopiedAndShownAgain) {
  Program p;
  p.StartUp();
  p.Pass();
  p.Pass();
  p.screen().surfacesLost = true;
  ASSERT_NE(p.directDraw->TestCooperativeLevel(), 0);
  ASSERT_EQ(p.directDraw->TestCooperativeLevel(), 0);
  p.directDraw->RestoreAllSurfaces();
  const std::size_t restored = p.screen().calls.size();
  p.Pass();
  EXPECT_EQ(After(p.screen(), restored), (Calls{"CopyToBackBuffer", "Flip(repaintAll)"}));
}

// A failed copy may have left the back buffer half written.
TEST(ChangeDetection, AFailedCopyIsNotTakenForTheContent) {
  Program p;
  p.StartUp();
  p.Pass();
  p.screen().failing["CopyToBackBuffer"] = -1;
  p.Pass();
  p.screen().failing.clear();
  p.Pass();
  EXPECT_EQ(p.screen().Count("CopyToBackBuffer"), 3);
  EXPECT_EQ(p.screen().back, 7);
}

}  // namespace
}  // namespace huevane::core_testing

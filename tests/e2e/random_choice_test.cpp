// Each run loads one of the two pictures at random. Up to 20 runs, stopping
// once both outcomes have been seen: a correct program fails this with a
// chance of 2 in 2^20.
#include <gtest/gtest.h>

#include "tests/e2e/session.h"

namespace huevane::e2e {
namespace {

constexpr int kMaxRuns = 20;

class RandomChoice : public EndToEnd {
 protected:
  void SetUp() override { StartServer(640, 480); }

  enum class Outcome { kA, kB, kEndedWithStatus1, kOther };

  // One run from start to end: what it showed, or how it ended.
  Outcome Run() {
    Launch();
    const HelpBoxSeen help = DismissHelp();
    if (!help.dismissed) return Outcome::kOther;
    const auto shown = ShownOf({kPictureA, kPictureB}, {}, kAppear);
    if (!shown) {
      const auto status = WaitForExit();
      return status == 1 ? Outcome::kEndedWithStatus1 : Outcome::kOther;
    }
    Press("Escape");
    if (WaitForExit() != 0) return Outcome::kOther;
    return *shown == kPictureA ? Outcome::kA : Outcome::kB;
  }

  struct Seen {
    int first = 0;
    int second = 0;
    int runs = 0;
  };

  // Runs until both outcomes have been seen, at most kMaxRuns times; any
  // other outcome fails the test.
  Seen RunUntilBoth(Outcome first, Outcome second) {
    Seen seen;
    while (seen.runs < kMaxRuns && (seen.first == 0 || seen.second == 0)) {
      const Outcome outcome = Run();
      ++seen.runs;
      if (outcome != first && outcome != second) {
        ADD_FAILURE() << "run " << seen.runs
                      << " had another outcome; stderr: " << program().Errors();
        break;
      }
      (outcome == first ? seen.first : seen.second) += 1;
    }
    RecordProperty("runs", seen.runs);
    return seen;
  }
};

TEST_F(RandomChoice, WithTwoPicturesBothAppearOverRepeatedRuns) {
  WritePicture("backdrop0.bmp", kPictureA);
  WritePicture("backdrop1.bmp", kPictureB);
  const Seen seen = RunUntilBoth(Outcome::kA, Outcome::kB);
  EXPECT_GT(seen.first, 0) << "backdrop0.bmp never shown in " << seen.runs << " runs";
  EXPECT_GT(seen.second, 0) << "backdrop1.bmp never shown in " << seen.runs << " runs";
}

// A run that picks the missing backdrop0.bmp fails at start-up.
TEST_F(RandomChoice, WithOnlyBackdrop1SomeRunsShowItAndSomeEndWithStatus1) {
  WritePicture("backdrop1.bmp", kPictureB);
  const Seen seen = RunUntilBoth(Outcome::kB, Outcome::kEndedWithStatus1);
  EXPECT_GT(seen.first, 0) << "backdrop1.bmp never shown in " << seen.runs << " runs";
  EXPECT_GT(seen.second, 0) << "no run failed in " << seen.runs << " runs";
}

}  // namespace
}  // namespace huevane::e2e

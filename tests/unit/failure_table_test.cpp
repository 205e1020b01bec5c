// Every platform call the program makes, failing on its first and on a later
// occurrence, against the outcome the program gives: the end with the
// restore calls and status 1, or the frame skipped and the loop going on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/constants.h"
#include "tests/unit/program_fixture.h"

namespace huevane {
namespace {

using namespace platform;
using fake::LoseExclusive;
using fake::RegainExclusive;
using testing::ProgramRun;

enum class Outcome {
  kEndsBeforeTheDrawingObject,  // status 1, nothing to restore
  kEnds,                        // status 1 after the restore calls
  kFrameSkipped,                // the loop goes on; Escape ends with 0
};

struct FailureCase {
  const char* operation;
  int occurrence;
  Outcome outcome;
};

// Eight frames, with two losses of exclusive mode and their returns.
void Script(ProgramRun& run) {
  run.AfterNextFrame({});
  run.AfterNextFrame({});
  run.AfterNextFrame({LoseExclusive{}});
  run.platform.QueueYield({RegainExclusive{}});
  run.platform.QueueIdleYields(1);
  run.platform.QueueYield({LoseExclusive{}});
  run.platform.QueueYield({RegainExclusive{}});
  run.platform.QueueIdleYields(1);
  run.EndAfterFrames(3);
}

int BaselineFlips() {
  ProgramRun run;
  Script(run);
  EXPECT_EQ(run.Run(), 0);
  return run.platform.flips;
}

class FailureTable : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureTable, GivesTheProgramsOutcome) {
  const FailureCase& c = GetParam();
  ProgramRun run;
  Script(run);
  run.platform.FailCall(c.operation, c.occurrence);
  const int status = run.Run();

  const auto failed = run.platform.CallsFrom("  failed: ");
  ASSERT_FALSE(failed.empty()) << c.operation << " was not called " << c.occurrence << " times";
  EXPECT_EQ(failed.front(), std::string("  failed: ") + c.operation);
  EXPECT_EQ(run.platform.unhandled, "");
  switch (c.outcome) {
    case Outcome::kEndsBeforeTheDrawingObject:
      EXPECT_EQ(status, 1);
      EXPECT_EQ(failed, (std::vector<std::string>{failed.front(), "EndProcess(1)"}));
      break;
    case Outcome::kEnds:
      EXPECT_EQ(status, 1);
      EXPECT_EQ(failed,
                (std::vector<std::string>{failed.front(), "RestoreDisplayMode()",
                                          "SetCooperativeLevel(hwnd, 8)", "EndProcess(1)"}));
      EXPECT_EQ(run.errors.str(),
                std::string("huevane: ") + c.operation + ": made to fail by the test\n");
      break;
    case Outcome::kFrameSkipped: {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(run.errors.str(), "");
      const auto& calls = run.platform.calls;
      EXPECT_EQ(calls.back(), "EndProcess(0)");
      EXPECT_EQ(calls.end()[-2], "SetCooperativeLevel(hwnd, 8)");
      // At least that frame is lost, and the loop went on to further passes.
      EXPECT_LT(run.platform.flips, BaselineFlips());
      EXPECT_GE(
          std::count_if(failed.begin(), failed.end(),
                        [](const std::string& call) { return call.starts_with("CreatePalette"); }),
          1);
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryCall, FailureTable,
    ::testing::Values(
        // Start-up.
        FailureCase{"CreateDirectX", 1, Outcome::kEndsBeforeTheDrawingObject},
        FailureCase{"DirectDrawCreate", 1, Outcome::kEndsBeforeTheDrawingObject},
        FailureCase{"ShowWindow", 1, Outcome::kEnds},
        FailureCase{"SetCooperativeLevel", 1, Outcome::kEnds},
        FailureCase{"SetDisplayMode", 1, Outcome::kEnds},
        FailureCase{"CreateSurface", 1, Outcome::kEnds},
        FailureCase{"GetAttachedSurface", 1, Outcome::kEnds},
        FailureCase{"GetSurfaceDesc", 1, Outcome::kEnds},
        FailureCase{"CreatePalette", 1, Outcome::kEnds},  // the grey ramp
        FailureCase{"SetPalette", 1, Outcome::kEnds},     // on the primary
        FailureCase{"SeedRandomFromClock", 1, Outcome::kEnds},
        FailureCase{"CreateSurfaceFromFile", 1, Outcome::kEnds},
        FailureCase{"SetPalette", 2, Outcome::kEnds},  // on the first picture
        // The frame loop's palette rebuild, first and later passes.
        FailureCase{"CreatePalette", 2, Outcome::kEnds},
        FailureCase{"SetPalette", 3, Outcome::kEnds},
        FailureCase{"CreatePalette", 6, Outcome::kEnds},
        FailureCase{"SetPalette", 8, Outcome::kEnds},
        // The blit, first and later calls.
        FailureCase{"TestCooperativeLevel", 1, Outcome::kFrameSkipped},
        FailureCase{"TestCooperativeLevel", 5, Outcome::kFrameSkipped},
        FailureCase{"BltFast", 1, Outcome::kFrameSkipped},
        FailureCase{"BltFast", 6, Outcome::kFrameSkipped},
        FailureCase{"Flip", 1, Outcome::kFrameSkipped},
        FailureCase{"Flip", 6, Outcome::kFrameSkipped},
        // The restore and reload after each return of exclusive mode.
        FailureCase{"RestoreAllSurfaces", 1, Outcome::kFrameSkipped},
        FailureCase{"RestoreAllSurfaces", 2, Outcome::kFrameSkipped},
        FailureCase{"SeedRandomFromClock", 2, Outcome::kFrameSkipped},
        FailureCase{"CreateSurfaceFromFile", 2, Outcome::kFrameSkipped},
        FailureCase{"CreateSurfaceFromFile", 3, Outcome::kFrameSkipped},
        FailureCase{"SetPalette", 7, Outcome::kFrameSkipped}),  // on the reloaded picture
    [](const auto& param) {
      return std::string(param.param.operation) + "_" + std::to_string(param.param.occurrence);
    });

}  // namespace
}  // namespace huevane

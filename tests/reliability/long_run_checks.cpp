#include "tests/reliability/long_run_checks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "tests/reliability/figures.h"
#include "tests/reliability/long_run_plan.h"
#include "tests/reliability/self.h"
#include "tests/support/child_process.h"

namespace huevane::reliability {
namespace {

using namespace std::chrono_literals;

// A hang check, far beyond the few seconds a run takes, sanitizers included.
constexpr auto kDeadline = 240s;
// Heap growth allowed between the two samples: a 16-byte block kept per
// frame would already add 64 KiB over 4000 frames.
constexpr long long kHeapSlack = 32 * 1024;

}  // namespace

void ExpectHealthyLongRun(const std::filesystem::path& driven, const std::vector<std::string>& set,
                          const std::vector<std::string>& unset) {
  const xtest::ProcessEnd end = xtest::RunToEnd({driven.string(), kDrivenProgramFlag},
                                                {.env = set, .unset = unset}, kDeadline);
  ASSERT_TRUE(end.exited) << Describe(end) << "\nstderr:\n" << end.err;
  EXPECT_EQ(end.status, 0) << "stderr:\n" << end.err;
  const auto got = ParseFigures("long-run", end.out);
  ASSERT_TRUE(got.has_value()) << "no figures in its output:\n"
                               << end.out << "\nstderr:\n"
                               << end.err;
  Figures f = *got;

  const LongRunPlan plan;
  EXPECT_EQ(f["status"], 0);
  EXPECT_EQ(f["help_boxes"], 1);
  EXPECT_EQ(f["frames"], plan.frames) << "Escape ended the run early or late";
  EXPECT_EQ(f["losses"], (plan.frames - 1) / plan.lossEvery);
  // One restore and one reload per return of the mode, and the start-up load.
  EXPECT_EQ(f["restores"], f["losses"]);
  EXPECT_EQ(f["pictures"], f["losses"] + 1);
  // The current palette, and the one the picture was loaded with.
  EXPECT_LE(f["most_live_palettes"], 2);
  EXPECT_EQ(f["most_live_pictures"], 0) << "a picture outlived its reload";
  EXPECT_EQ(f["mode_restored"], 1) << "Escape ended without restoring the display";

  const long long growth = f["heap_at_end"] - f["heap_at_sample"];
  EXPECT_LE(growth, kHeapSlack) << "heap at frame " << plan.sampleFrame << ": "
                                << f["heap_at_sample"] << " bytes, at frame " << plan.frames << ": "
                                << f["heap_at_end"];
  if (f["leak_check"] >= 0) {
    EXPECT_EQ(f["leak_check"], 0) << "the leak checker found leaks:\n" << end.err;
  }

  ::testing::Test::RecordProperty("frames", static_cast<int>(f["frames"]));
  ::testing::Test::RecordProperty("losses", static_cast<int>(f["losses"]));
  ::testing::Test::RecordProperty("heap_growth", static_cast<int>(growth));
  std::cout << FormatFigures("long-run", f) << ", took " << end.took.count() << " ms, peak RSS "
            << end.maxRssKiB << " KiB\n";
}

}  // namespace huevane::reliability

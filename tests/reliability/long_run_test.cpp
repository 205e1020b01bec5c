// Long runs of the program on the real SDL backend, headless: thousands of
// frames with keys, exposes and repeated losses and returns of exclusive
// mode, each return reloading a picture. Each run is a process of its own,
// since the program ends by ending the process.
#include <gtest/gtest.h>

#include <string>

#include "tests/reliability/long_run_checks.h"
#include "tests/reliability/self.h"

namespace huevane::reliability {
namespace {

class LongRun : public ::testing::TestWithParam<const char*> {};

TEST_P(LongRun, ThousandsOfFramesWithLossesAndReloadsHoldOnlyWhatIsCurrent) {
  ExpectHealthyLongRun(SelfPath(), {"SDL_VIDEODRIVER=" + std::string(GetParam())},
                       {"DISPLAY", "WAYLAND_DISPLAY"});
}

INSTANTIATE_TEST_SUITE_P(HeadlessDrivers, LongRun, ::testing::Values("dummy", "offscreen"));

}  // namespace
}  // namespace huevane::reliability

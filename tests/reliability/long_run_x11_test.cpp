// The long run of the headless tests on an X server, through SDL's X11
// driver: its window surface in shared memory, its event handling.
#include <gtest/gtest.h>

#include "tests/reliability/long_run_checks.h"
#include "tests/support/x_server.h"

namespace huevane::reliability {
namespace {

TEST(LongRunOnX, ThousandsOfFramesWithLossesAndReloadsHoldOnlyWhatIsCurrent) {
  const xtest::XServer server({640, 480, false});
  ExpectHealthyLongRun(HUEVANE_DRIVEN_PROGRAM,
                       {"SDL_VIDEODRIVER=x11", "DISPLAY=" + server.display()}, {"WAYLAND_DISPLAY"});
}

}  // namespace
}  // namespace huevane::reliability

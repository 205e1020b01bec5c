// Flip waits for the display's next refresh. With no vsync to wait on, the
// refreshes are a grid of absolute deadlines, so the rate does not drift.
#pragma once

#include <chrono>

namespace huevane::platform::sdl {

using PacerClock = std::chrono::steady_clock;

// The time between refreshes at hz; 60 Hz when the rate is unknown (0 or less).
PacerClock::duration RefreshPeriod(int hz);

// The refresh to wait for, given the one waited for last. A frame that comes
// late by less than a period keeps the grid (no wait now, the next refresh on
// time); one that comes later than that starts a new grid at now.
PacerClock::time_point NextRefresh(PacerClock::time_point previous, PacerClock::time_point now,
                                   PacerClock::duration period);

}  // namespace huevane::platform::sdl

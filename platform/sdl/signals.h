// The signals that ask the process to end (a service manager's TERM, a
// terminal's INT and HUP), taken as events rather than left to end the
// process at once, so that the display is restored first.
#pragma once

#include <optional>

namespace huevane::platform::sdl {

// From now on those signals are only noted.
void CatchEndingSignals();
// The first signal noted and not taken yet.
std::optional<int> TakeEndingSignal();
// Whether one is noted, left for TakeEndingSignal.
bool EndingSignalNoted();

// From now on a write to a display server's closed socket fails with EPIPE,
// which the window system's library reports as a lost connection, instead
// of ending the process silently by SIGPIPE.
void IgnoreBrokenPipes();

}  // namespace huevane::platform::sdl

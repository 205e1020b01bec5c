// The heap as the process sees it, and the leak checker of sanitizer builds.
#pragma once

#include <cstddef>

namespace huevane::reliability {

// Bytes handed out by malloc and not yet freed, mapped blocks included.
std::size_t HeapInUse();

// Runs the leak checker now, in builds that have one: 0 when it found no
// leak, 1 when it reported some (on stderr), -1 in builds without it.
int CheckLeaksNow();

}  // namespace huevane::reliability

#pragma once

#include <string>

namespace huevane {

// The help message shown at start: eighteen lines, each ended by a carriage
// return alone.
std::string HelpMessage();

}  // namespace huevane

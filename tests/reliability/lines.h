// A child's output line by line.
#pragma once

#include <string>
#include <vector>

namespace huevane::reliability {

// The lines of text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace huevane::reliability

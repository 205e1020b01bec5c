// Starting a long run of the driven program and judging how it went, for
// the headless drivers and for X alike.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace huevane::reliability {

// Runs `driven` (a test executable of this folder) with kDrivenProgramFlag
// and the given environment, and checks with gtest expectations that it ran
// the whole plan, restored once per loss, kept only the current palette and
// picture, and ended with a flat heap and, where checked, no leaks.
void ExpectHealthyLongRun(const std::filesystem::path& driven, const std::vector<std::string>& set,
                          const std::vector<std::string>& unset);

}  // namespace huevane::reliability

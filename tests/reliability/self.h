// This test executable, which runs the driven program when given the flag.
#pragma once

#include <filesystem>

namespace huevane::reliability {

inline constexpr const char* kDrivenProgramFlag = "--driven-program";

inline std::filesystem::path SelfPath() {
  return std::filesystem::read_symlink("/proc/self/exe");
}

}  // namespace huevane::reliability

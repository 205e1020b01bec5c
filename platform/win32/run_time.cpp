/*
 * Cuts a path at its last separator and scales random bits to a float.
 */
#include "platform/win32/run_time.h"

namespace huevane::platform::win32 {

std::string FolderOf(std::string_view modulePath) {
  const auto separator = modulePath.find_last_of("\\/");
  if (separator == std::string_view::npos) return {};
  return std::string(modulePath.substr(0, separator));
}

float UnitFloat(std::uint32_t bits) {
  constexpr float kTwoToMinus24 = 1.0f / 16777216.0f;
  // The largest input gives 16777215 / 16777216, which a float's 24-bit significand holds exactly.
  return static_cast<float>(bits >> 8) * kTwoToMinus24;
}

}  // namespace huevane::platform::win32

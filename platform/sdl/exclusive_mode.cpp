/*
 * Compares held() before and after a flag changes to name the transition, and latches a loss until
 * Test or ClearLoss consumes it.
 */
#include "platform/sdl/exclusive_mode.h"

#include "platform/constants.h"

namespace huevane::platform::sdl {

ExclusiveMode::Change ExclusiveMode::Set(bool& field, bool value) {
  const bool before = held();
  field = value;
  const bool after = held();
  if (before && !after) {
    // Regaining the mode leaves this set, so Test still reports a brief loss.
    lossUnreported_ = true;
    return Change::kLost;
  }
  return !before && after ? Change::kRegained : Change::kNone;
}

std::int32_t ExclusiveMode::Test() {
  if (lossUnreported_) {
    lossUnreported_ = false;
    return status::kNoExclusiveMode;
  }
  return held() ? DD_OK : status::kNoExclusiveMode;
}

}  // namespace huevane::platform::sdl

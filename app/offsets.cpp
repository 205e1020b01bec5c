/*
 * Keeps the colour offsets in range: one function steps a value, the other adjusts all three in
 * place.
 */
#include "app/offsets.h"

#include <algorithm>
#include <limits>

namespace huevane {

std::int16_t StepOffset(std::int16_t offset, int delta) {
  constexpr int kLowest = std::numeric_limits<std::int16_t>::min();
  constexpr int kHighest = std::numeric_limits<std::int16_t>::max();
  // The sum is an int, so 32767 + 1 reaches the clamp as 32768 and comes back as 32767.
  return static_cast<std::int16_t>(std::clamp(offset + delta, kLowest, kHighest));
}

void RangeStep(std::int16_t& red, std::int16_t& green, std::int16_t& blue) {
  for (std::int16_t* offset : {&red, &green, &blue}) {
    if (*offset >= 255) *offset = -255;
  }
  for (std::int16_t* offset : {&red, &green, &blue}) {
    if (*offset <= -255) *offset = 255;
  }
}

}  // namespace huevane

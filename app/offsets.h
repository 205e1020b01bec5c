// Arithmetic on the three colour offsets.
#pragma once

#include <cstdint>

namespace huevane {

// One key step: offset + delta in signed 16-bit arithmetic, stopping at the
// ends of the range instead of wrapping.
std::int16_t StepOffset(std::int16_t offset, int delta);

// The frame loop's range step: first, for red, green, blue, a value of 255
// or more becomes -255; then, for red, green, blue, a value of -255 or less
// becomes 255. So an offset that has run past either end settles at 255.
void RangeStep(std::int16_t& red, std::int16_t& green, std::int16_t& blue);

}  // namespace huevane

// Small files made to hit the decoder where it went wrong before or where
// it is easiest to get wrong: enormous declared sizes, run-length streams
// that run past the picture, palettes cut short by the pixels, files cut
// inside a row or inside the headers, channels of no bits or of all 32.
// They are kept in tests/bmp/regressions (written by the target
// regenerate-bmp-regressions), where the fuzzer takes them as seeds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/bmp/bmp_bytes.h"

namespace huevane::platform::bmp::fixtures {

struct RegressionInput {
  std::string name;  // of its file
  Bytes bytes;
  // Refused: a part of the reason the decoder gives. Empty: it loads.
  std::string refusal{};
  // Loaded: its own size, and its levels at that size, top row first.
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> levels{};
  // For a picture too large to decode at its own size in a test: the one
  // level every pixel of it shows.
  std::optional<std::uint8_t> everywhere{};
};

std::vector<RegressionInput> RegressionInputs();

}  // namespace huevane::platform::bmp::fixtures

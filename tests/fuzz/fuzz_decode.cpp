// libFuzzer target for the picture decoder: any bytes must decode or be
// refused with BmpError, and the streamed fitting must agree with fitting
// the whole decoded picture.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/bmp/fit.h"
#include "platform/bmp/layout.h"
#include "platform/bmp/picture.h"

namespace {

using huevane::platform::bmp::BmpError;
using huevane::platform::bmp::DecodeGrey;
using huevane::platform::bmp::GreyPicture;
using huevane::platform::bmp::ParseLayout;
using huevane::platform::bmp::SourceIndex;

// Odd sides so that most inputs are both shrunk and stretched.
constexpr std::uint32_t kWidth = 97;
constexpr std::uint32_t kHeight = 61;
// Decoding at the picture's own size is only tried up to this many pixels,
// to keep each run quick and within the memory limit.
constexpr std::uint64_t kMaxOwnPixels = 1 << 16;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void FuzzOne(std::span<const std::uint8_t> file) {
  const GreyPicture fitted = DecodeGrey(file, kWidth, kHeight);
  Check(fitted.width == kWidth && fitted.height == kHeight);
  Check(fitted.indices.size() == std::size_t{kWidth} * kHeight);

  const auto layout = ParseLayout(file, file.size());
  if (std::uint64_t{layout.width} * layout.height > kMaxOwnPixels) return;
  const GreyPicture own = DecodeGrey(file, 0, 0);
  Check(own.width == layout.width && own.height == layout.height);
  Check(own.indices.size() == std::size_t{own.width} * own.height);
  for (std::uint32_t y = 0; y < kHeight; ++y) {
    const std::size_t row = std::size_t{SourceIndex(y, own.height, kHeight)} * own.width;
    for (std::uint32_t x = 0; x < kWidth; ++x) {
      Check(fitted.indices[std::size_t{y} * kWidth + x] ==
            own.indices[row + SourceIndex(x, own.width, kWidth)]);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    FuzzOne(std::span<const std::uint8_t>(data, size));
  } catch (const BmpError&) {
  }
  return 0;
}

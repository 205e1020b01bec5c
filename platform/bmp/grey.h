// Colours to grey levels.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace huevane::platform::bmp {

// Luma with weights that sum to 256, so a grey colour keeps its level.
constexpr std::uint8_t Luma(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint8_t>((77 * r + 150 * g + 29 * b + 128) >> 8);
}

// A channel value of 0..max scaled to 0..255, rounded to nearest; a channel
// without bits (max 0) reads as 0.
constexpr std::uint8_t ScaleToByte(std::uint32_t value, std::uint32_t max) {
  if (max == 0) return 0;
  return static_cast<std::uint8_t>((std::uint64_t{value} * 255 + max / 2) / max);
}

// One colour channel of a direct-colour pixel, under its mask. The mask need
// not be contiguous nor 8 bits wide; its value stays within 0..max either way.
class Channel {
 public:
  constexpr explicit Channel(std::uint32_t mask)
      : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), max_(mask >> shift_) {
    for (std::uint32_t v = 0; v < table_.size() && v <= max_; ++v) {
      table_[v] = ScaleToByte(v, max_);
    }
  }

  constexpr std::uint8_t operator()(std::uint32_t pixel) const {
    const std::uint32_t value = (pixel & mask_) >> shift_;
    return max_ < table_.size() ? table_[value] : ScaleToByte(value, max_);
  }

 private:
  std::uint32_t mask_;
  int shift_;
  std::uint32_t max_;
  std::array<std::uint8_t, 256> table_{};  // for channels of up to 8 bits
};

}  // namespace huevane::platform::bmp

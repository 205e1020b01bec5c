// Nearest-neighbour fitting of a picture to the requested size, one source
// row at a time, so that the full-size picture is never held.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/bmp/picture.h"

namespace huevane::platform::bmp {

// The source column or row that output position `at` of `out_size` shows.
constexpr std::uint32_t SourceIndex(std::uint32_t at, std::uint32_t source_size,
                                    std::uint32_t out_size) {
  return static_cast<std::uint32_t>(std::uint64_t{at} * source_size / out_size);
}

struct RowRange {
  std::uint32_t first = 0;
  std::uint32_t end = 0;
};

// The output rows [first, end) whose SourceIndex is `source_row`: empty when
// shrinking skips the row, several when stretching repeats it.
constexpr RowRange OutputRows(std::uint32_t source_row, std::uint32_t source_size,
                              std::uint32_t out_size) {
  const auto first_at = [&](std::uint64_t row) {
    return static_cast<std::uint32_t>((row * out_size + source_size - 1) / source_size);
  };
  return {first_at(source_row), first_at(std::uint64_t{source_row} + 1)};
}

class Fitter {
 public:
  // Unwritten pixels keep `fill`.
  Fitter(std::uint32_t source_width, std::uint32_t source_height, std::uint32_t width,
         std::uint32_t height, std::uint8_t fill)
      : source_height_(source_height), columns_(width) {
    picture_.width = width;
    picture_.height = height;
    picture_.indices.assign(std::size_t{width} * height, fill);
    for (std::uint32_t x = 0; x < width; ++x) columns_[x] = SourceIndex(x, source_width, width);
  }

  // Whether any output row shows source row `row` (top row 0).
  bool Shows(std::uint32_t row) const {
    const RowRange rows = OutputRows(row, source_height_, picture_.height);
    return rows.first < rows.end;
  }

  // Writes source row `row`, where grey(x) is the level of source column x.
  template <class GreyAt>
  void PutRow(std::uint32_t row, const GreyAt& grey) {
    const RowRange rows = OutputRows(row, source_height_, picture_.height);
    if (rows.first >= rows.end) return;
    const std::size_t width = picture_.width;
    const auto out = picture_.indices.begin() + static_cast<std::ptrdiff_t>(rows.first * width);
    for (std::size_t x = 0; x < width; ++x) out[static_cast<std::ptrdiff_t>(x)] = grey(columns_[x]);
    for (std::uint32_t y = rows.first + 1; y < rows.end; ++y) {
      std::copy_n(out, width, out + static_cast<std::ptrdiff_t>((y - rows.first) * width));
    }
  }

  GreyPicture Take() { return std::move(picture_); }

 private:
  std::uint32_t source_height_;
  std::vector<std::uint32_t> columns_;
  GreyPicture picture_;
};

}  // namespace huevane::platform::bmp

#include "platform/sdl/frame_convert.h"

#include <algorithm>
#include <cstring>

namespace huevane::platform::sdl {
namespace {

// Source cell whose centre is nearest to the centre of output cell i, when
// `source` cells are spread over `output` cells.
std::vector<std::uint32_t> NearestCells(int source, int output) {
  std::vector<std::uint32_t> cells(static_cast<std::size_t>(output));
  const auto s = static_cast<std::uint64_t>(source);
  const auto o = static_cast<std::uint64_t>(output);
  for (std::uint64_t i = 0; i < o; ++i) {
    cells[i] = static_cast<std::uint32_t>((2 * i + 1) * s / (2 * o));
  }
  return cells;
}

std::uint32_t* Row(std::uint32_t* output, std::size_t pitch, int y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(output) +
                                          static_cast<std::size_t>(y) * pitch);
}

void LookUp(const std::uint8_t* source, std::size_t count, const ColourTable& colours,
            std::uint32_t* out) {
  std::size_t x = 0;
  // Eight indices per load: the table lookups are the work.
  for (; x + 8 <= count; x += 8) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, source + x, sizeof eight);
    for (std::size_t i = 0; i < 8; ++i) out[x + i] = colours[(eight >> (8 * i)) & 0xFF];
  }
  for (; x < count; ++x) out[x] = colours[source[x]];
}

// Each source pixel looked up once and written as often as it repeats. Every
// pixel but the last writes kMaxRepeat copies and moves on by its own count:
// no branch per pixel, and the surplus copies are overwritten by the next.
template <std::uint32_t kMaxRepeat>
void LookUpRuns(const std::uint8_t* source, const FrameLayout& layout, const ColourTable& colours,
                std::uint32_t* out) {
  const std::size_t last = layout.repeats.size() - 1;
  for (std::size_t x = 0; x < last; ++x) {
    const std::uint32_t colour = colours[source[x]];
    for (std::uint32_t i = 0; i < kMaxRepeat; ++i) out[i] = colour;
    out += layout.repeats[x];
  }
  std::fill_n(out, layout.repeats[last], colours[source[last]]);
}

void LookUpScaled(const std::uint8_t* source, const FrameLayout& layout, const ColourTable& colours,
                  std::uint32_t* out) {
  switch (layout.maxRepeat) {
    case 1:
      return LookUpRuns<1>(source, layout, colours, out);
    case 2:
      return LookUpRuns<2>(source, layout, colours, out);
    case 3:
      return LookUpRuns<3>(source, layout, colours, out);
    case 4:
      return LookUpRuns<4>(source, layout, colours, out);
    default:
      break;
  }
  for (std::size_t x = 0; x < layout.columns.size(); ++x) {
    out[x] = colours[source[layout.columns[x]]];
  }
}

}  // namespace

FrameLayout FitFrame(int sourceWidth, int sourceHeight, int outputWidth, int outputHeight) {
  FrameLayout layout;
  layout.sourceWidth = sourceWidth;
  layout.sourceHeight = sourceHeight;
  layout.outputWidth = outputWidth;
  layout.outputHeight = outputHeight;
  const auto sw = static_cast<std::int64_t>(sourceWidth);
  const auto sh = static_cast<std::int64_t>(sourceHeight);
  const auto ow = static_cast<std::int64_t>(outputWidth);
  const auto oh = static_cast<std::int64_t>(outputHeight);
  if (ow * sh <= oh * sw) {  // the width decides
    layout.width = outputWidth;
    layout.height = static_cast<int>(std::max<std::int64_t>(1, (ow * sh * 2 + sw) / (2 * sw)));
  } else {
    layout.height = outputHeight;
    layout.width = static_cast<int>(std::max<std::int64_t>(1, (oh * sw * 2 + sh) / (2 * sh)));
  }
  layout.width = std::min(layout.width, outputWidth);
  layout.height = std::min(layout.height, outputHeight);
  layout.left = (outputWidth - layout.width) / 2;
  layout.top = (outputHeight - layout.height) / 2;
  layout.columns = NearestCells(sourceWidth, layout.width);
  layout.rows = NearestCells(sourceHeight, layout.height);
  layout.repeats.assign(static_cast<std::size_t>(sourceWidth), 0);
  bool fits = true;
  for (const std::uint32_t column : layout.columns) {
    fits = fits && layout.repeats[column] < 255;
    ++layout.repeats[column];
  }
  for (const std::uint8_t r : layout.repeats)
    layout.maxRepeat = std::max<std::uint32_t>(layout.maxRepeat, r);
  // Shrinking skips source columns: runs of 0 leave the general path.
  if (!fits || std::find(layout.repeats.begin(), layout.repeats.end(), 0) != layout.repeats.end()) {
    layout.maxRepeat = 0;
  }
  return layout;
}

void ConvertFrame(const FrameLayout& layout, std::span<const std::uint8_t> indices,
                  const ColourTable& colours, std::uint32_t black, std::uint32_t* output,
                  std::size_t outputPitch) {
  const auto outWidth = static_cast<std::size_t>(layout.outputWidth);
  const auto left = static_cast<std::size_t>(layout.left);
  const auto width = static_cast<std::size_t>(layout.width);
  const auto sourceWidth = static_cast<std::size_t>(layout.sourceWidth);
  const bool unscaled = layout.width == layout.sourceWidth;
  const int bottom = layout.top + layout.height;

  std::uint32_t* previous = nullptr;
  std::uint32_t previousSource = 0;
  for (int y = 0; y < layout.outputHeight; ++y) {
    std::uint32_t* out = Row(output, outputPitch, y);
    if (y < layout.top || y >= bottom) {
      std::fill_n(out, outWidth, black);
      continue;
    }
    std::fill_n(out, left, black);
    std::fill(out + left + width, out + outWidth, black);
    const std::uint32_t sourceRow = layout.rows[static_cast<std::size_t>(y - layout.top)];
    // Rows that repeat a source row are copies of the row already made.
    if (previous != nullptr && sourceRow == previousSource) {
      std::memcpy(out + left, previous + left, width * sizeof(std::uint32_t));
      continue;
    }
    const std::uint8_t* source = indices.data() + sourceRow * sourceWidth;
    if (unscaled) {
      LookUp(source, width, colours, out + left);
    } else {
      LookUpScaled(source, layout, colours, out + left);
    }
    previous = out;
    previousSource = sourceRow;
  }
}

}  // namespace huevane::platform::sdl

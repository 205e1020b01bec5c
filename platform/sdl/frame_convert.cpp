#include "platform/sdl/frame_convert.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define HUEVANE_SSE2 1
#endif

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

// The leading columns whose blocks of `span` pixels, each starting where the
// column's own run starts, end inside the picture.
std::size_t BlockColumns(const std::vector<std::uint32_t>& repeats, std::uint32_t span, int width) {
  std::size_t columns = 0;
  std::uint64_t at = 0;
  while (columns < repeats.size() && at + span <= static_cast<std::uint64_t>(width)) {
    at += repeats[columns++];
  }
  return columns;
}

std::uint32_t* Row(std::uint32_t* output, std::size_t pitch, std::size_t y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(output) + y * pitch);
}

#ifdef HUEVANE_SSE2
using Block = __m128i;  // four pixels
Block Broadcast(std::uint32_t colour) {
  return _mm_set1_epi32(static_cast<int>(colour));
}
void Store(std::uint32_t* out, Block block) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
}

// The colours of four indices (packed low byte first) as one block.
Block FourColours(const ColourTable& colours, std::uint32_t four) {
  const auto colour = [&](std::uint32_t index) {
    return _mm_cvtsi32_si128(static_cast<int>(colours[index]));
  };
  const __m128i low = _mm_unpacklo_epi32(colour(four & 0xFF), colour((four >> 8) & 0xFF));
  const __m128i high = _mm_unpacklo_epi32(colour((four >> 16) & 0xFF), colour(four >> 24));
  return _mm_unpacklo_epi64(low, high);
}
#else
struct Block {
  std::uint32_t colour;
};
Block Broadcast(std::uint32_t colour) {
  return {colour};
}
void Store(std::uint32_t* out, Block block) {
  std::fill_n(out, 4, block.colour);
}
#endif

void LookUp(const std::uint8_t* source, std::size_t count, const ColourTable& colours,
            std::uint32_t* out) {
  std::size_t x = 0;
  // Eight indices per load. A loop of 4-byte stores runs at one store a
  // cycle, twice the time of the lookups; 16-byte stores take that away.
  for (; x + 8 <= count; x += 8) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, source + x, sizeof eight);
#ifdef HUEVANE_SSE2
    Store(out + x, FourColours(colours, static_cast<std::uint32_t>(eight)));
    Store(out + x + 4, FourColours(colours, static_cast<std::uint32_t>(eight >> 32)));
#else
    for (std::size_t i = 0; i < 8; ++i) out[x + i] = colours[(eight >> (8 * i)) & 0xFF];
#endif
  }
  for (; x < count; ++x) out[x] = colours[source[x]];
}

// kBlocks blocks of one colour (0: `blocks` of them, for long runs).
template <std::uint32_t kBlocks>
void PutBlocks(std::uint32_t* out, Block colour, std::uint32_t blocks) {
  const std::uint32_t count = kBlocks != 0 ? kBlocks : blocks;
  for (std::uint32_t b = 0; b < count; ++b) Store(out + 4 * b, colour);
}

// Enlarging: each source column looked up once and written as whole blocks,
// enough for the longest run, then the next starts where this one's own run
// ends and overwrites the surplus. No branch per column whatever the run
// lengths; four columns a step from one load of their indices. Returns where
// the columns after layout.blockColumns start.
template <std::uint32_t kBlocks>
std::uint32_t* ExpandBlocks(const std::uint8_t* source, const FrameLayout& layout,
                            const ColourTable& colours, std::uint32_t* out, std::uint32_t blocks) {
  const std::uint32_t* repeats = layout.repeats.data();
  const std::size_t end = layout.blockColumns;
  std::size_t x = 0;
  for (; x + 4 <= end; x += 4) {
    std::uint32_t four = 0;
    std::memcpy(&four, source + x, sizeof four);
    std::uint32_t* second = out + repeats[x];
    std::uint32_t* third = second + repeats[x + 1];
    std::uint32_t* fourth = third + repeats[x + 2];
    PutBlocks<kBlocks>(out, Broadcast(colours[four & 0xFF]), blocks);
    PutBlocks<kBlocks>(second, Broadcast(colours[(four >> 8) & 0xFF]), blocks);
    PutBlocks<kBlocks>(third, Broadcast(colours[(four >> 16) & 0xFF]), blocks);
    PutBlocks<kBlocks>(fourth, Broadcast(colours[four >> 24]), blocks);
    out = fourth + repeats[x + 3];
  }
  for (; x < end; ++x) {
    PutBlocks<kBlocks>(out, Broadcast(colours[source[x]]), blocks);
    out += repeats[x];
  }
  return out;
}

void Enlarge(const std::uint8_t* source, const FrameLayout& layout, const ColourTable& colours,
             std::uint32_t* out) {
  const std::uint32_t blocks = (layout.maxRepeat + 3) / 4;
  switch (blocks) {
    case 1:
      out = ExpandBlocks<1>(source, layout, colours, out, blocks);
      break;
    case 2:
      out = ExpandBlocks<2>(source, layout, colours, out, blocks);
      break;
    case 3:
      out = ExpandBlocks<3>(source, layout, colours, out, blocks);
      break;
    default:
      out = ExpandBlocks<0>(source, layout, colours, out, blocks);
      break;
  }
  // The last few columns, whose blocks would pass the picture's right edge.
  for (std::size_t x = layout.blockColumns; x < layout.repeats.size(); ++x) {
    out = std::fill_n(out, layout.repeats[x], colours[source[x]]);
  }
}

// Shrinking: each output pixel from its own column, some columns skipped.
// Gathering four indices to look them up as one block measured no faster.
void Shrink(const std::uint8_t* source, const FrameLayout& layout, const ColourTable& colours,
            std::uint32_t* out) {
  for (std::size_t x = 0; x < layout.columns.size(); ++x) {
    out[x] = colours[source[layout.columns[x]]];
  }
}

// One output row of the picture from one source row.
void MakeRow(const std::uint8_t* source, const FrameLayout& layout, const ColourTable& colours,
             std::uint32_t* out) {
  if (layout.width == layout.sourceWidth) {
    LookUp(source, static_cast<std::size_t>(layout.width), colours, out);
  } else if (layout.width > layout.sourceWidth) {
    Enlarge(source, layout, colours, out);
  } else {
    Shrink(source, layout, colours, out);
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
  for (const std::uint32_t column : layout.columns) ++layout.repeats[column];
  layout.maxRepeat = *std::max_element(layout.repeats.begin(), layout.repeats.end());
  if (layout.width > sourceWidth) {
    layout.blockColumns =
        BlockColumns(layout.repeats, 4 * ((layout.maxRepeat + 3) / 4), layout.width);
  }
  return layout;
}

FrameLayout PictureOnly(FrameLayout layout) {
  layout.outputWidth = layout.width;
  layout.outputHeight = layout.height;
  layout.left = 0;
  layout.top = 0;
  return layout;
}

void ConvertPicture(const FrameLayout& layout, std::span<const std::uint8_t> indices,
                    const ColourTable& colours, std::uint32_t* output, std::size_t outputPitch) {
  const auto left = static_cast<std::size_t>(layout.left);
  const auto top = static_cast<std::size_t>(layout.top);
  const auto width = static_cast<std::size_t>(layout.width);
  const auto sourceWidth = static_cast<std::size_t>(layout.sourceWidth);
  const std::size_t height = layout.rows.size();
  std::size_t y = 0;
  while (y < height) {
    const std::uint32_t sourceRow = layout.rows[y];
    std::uint32_t* made = Row(output, outputPitch, top + y) + left;
    MakeRow(indices.data() + sourceRow * sourceWidth, layout, colours, made);
    // Rows that repeat a source row are copies of the row just made, which
    // is still in the first-level cache. Plain stores, not streamed past the
    // cache: the window system reads the frame next, and on Xvfb streaming
    // saved the program less than it cost the server.
    for (++y; y < height && layout.rows[y] == sourceRow; ++y) {
      std::uint32_t* copy = Row(output, outputPitch, top + y) + left;
      std::memcpy(copy, made, width * sizeof(std::uint32_t));
    }
  }
}

void DrawBars(const FrameLayout& layout, std::uint32_t black, std::uint32_t* output,
              std::size_t outputPitch) {
  const auto outputWidth = static_cast<std::size_t>(layout.outputWidth);
  const auto left = static_cast<std::size_t>(layout.left);
  const auto right = left + static_cast<std::size_t>(layout.width);
  const auto top = static_cast<std::size_t>(layout.top);
  const auto bottom = top + static_cast<std::size_t>(layout.height);
  for (std::size_t y = 0; y < static_cast<std::size_t>(layout.outputHeight); ++y) {
    std::uint32_t* out = Row(output, outputPitch, y);
    if (y < top || y >= bottom) {
      std::fill_n(out, outputWidth, black);
    } else {
      std::fill_n(out, left, black);
      std::fill(out + right, out + outputWidth, black);
    }
  }
}

void ConvertFrame(const FrameLayout& layout, std::span<const std::uint8_t> indices,
                  const ColourTable& colours, std::uint32_t black, std::uint32_t* output,
                  std::size_t outputPitch) {
  DrawBars(layout, black, output, outputPitch);
  ConvertPicture(layout, indices, colours, output, outputPitch);
}

}  // namespace huevane::platform::sdl

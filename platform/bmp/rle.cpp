#include "platform/bmp/rle.h"

#include <algorithm>
#include <vector>

namespace huevane::platform::bmp {
namespace {

// The source row being built, as palette indices, bottom row first.
class RowBuilder {
 public:
  RowBuilder(const Layout& layout, const GreyPalette& palette, Fitter& fitter)
      : height_(layout.height), palette_(palette), fitter_(fitter), indices_(layout.width, 0) {}

  bool Done() const { return line_ >= height_; }

  // Writes `count` pixels, index(i) giving the i-th, cut at the right edge.
  template <class IndexAt>
  void Write(std::uint32_t count, const IndexAt& index) {
    const std::uint32_t end = std::min<std::uint32_t>(x_ + count, Width());
    for (std::uint32_t i = 0; x_ + i < end; ++i) indices_[x_ + i] = index(i);
    x_ = end;
    written_ = std::max(written_, end);
  }

  void Skip(std::uint32_t columns, std::uint32_t lines) {
    if (lines > 0) {
      Flush();
      line_ += lines;
    }
    x_ = std::min<std::uint32_t>(x_ + columns, Width());
  }

  void EndLine() {
    Flush();
    ++line_;
    x_ = 0;
  }

  // Hands the row over; a row never written already shows the fill.
  void Flush() {
    if (written_ == 0 || Done()) return;
    fitter_.PutRow(height_ - 1 - line_, [&](std::uint32_t x) { return palette_[indices_[x]]; });
    std::fill_n(indices_.begin(), written_, std::uint8_t{0});
    written_ = 0;
  }

 private:
  std::uint32_t Width() const { return static_cast<std::uint32_t>(indices_.size()); }

  std::uint32_t height_;
  const GreyPalette& palette_;
  Fitter& fitter_;
  std::vector<std::uint8_t> indices_;
  std::uint32_t line_ = 0;  // 0 is the bottom row
  std::uint32_t x_ = 0;
  std::uint32_t written_ = 0;  // indices_ beyond this are 0
};

}  // namespace

void PutRunLengthRows(std::span<const std::uint8_t> file, const Layout& layout,
                      const GreyPalette& palette, Fitter& fitter) {
  const std::size_t begin = std::min(layout.pixel_offset, file.size());
  const auto data = file.subspan(begin, std::min(layout.pixel_bytes, file.size() - begin));
  const bool four = layout.encoding == Encoding::kRle4;
  RowBuilder row(layout, palette, fitter);
  std::size_t at = 0;
  while (!row.Done() && data.size() - at >= 2) {
    const std::uint8_t count = data[at];
    const std::uint8_t value = data[at + 1];
    at += 2;
    if (count > 0) {  // a run of one index, or of two alternating nibbles
      row.Write(count, [&](std::uint32_t i) {
        if (!four) return value;
        return static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F);
      });
    } else if (value == 0) {
      row.EndLine();
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (data.size() - at < 2) break;
      row.Skip(data[at], data[at + 1]);
      at += 2;
    } else {  // `value` literal indices, padded to a 16-bit boundary
      const std::size_t bytes = four ? (value + 1u) / 2 : value;
      const std::size_t present = std::min(bytes, data.size() - at);
      const auto literal = data.subspan(at, present);
      const std::uint32_t pixels =
          four ? static_cast<std::uint32_t>(std::min<std::size_t>(value, present * 2))
               : static_cast<std::uint32_t>(present);
      row.Write(pixels, [&](std::uint32_t i) {
        if (!four) return literal[i];
        return static_cast<std::uint8_t>(i % 2 == 0 ? literal[i / 2] >> 4 : literal[i / 2] & 0x0F);
      });
      at += std::min(bytes + bytes % 2, data.size() - at);
    }
  }
  row.Flush();
}

}  // namespace huevane::platform::bmp

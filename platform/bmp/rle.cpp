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

// The stream from its start to its end, read a piece at a time.
class Stream {
 public:
  Stream(ByteSource& file, std::size_t begin, std::size_t end)
      : file_(file), at_(begin), end_(end) {}

  // The next `count` bytes, fewer only where the stream ends; valid until
  // the next call. Read ahead in pieces of kMaxPiece, far more than the
  // longest code with its literal pixels.
  std::span<const std::uint8_t> Peek(std::size_t count) {
    count = std::min(count, end_ - at_);
    if (piece_.size() - used_ < count) {
      piece_ = file_.Read(at_, std::max(count, std::min(kMaxPiece, end_ - at_)));
      used_ = 0;
    }
    return piece_.subspan(used_, std::min(count, piece_.size() - used_));
  }

  // Moves on `count` bytes, or to the end.
  void Skip(std::size_t count) {
    count = std::min(count, end_ - at_);
    at_ += count;
    used_ += count;
    if (used_ >= piece_.size()) {
      piece_ = {};
      used_ = 0;
    }
  }

 private:
  ByteSource& file_;
  std::size_t at_;
  std::size_t end_;
  // Bytes read ahead, from offset at_ - used_ on; used_ < piece_.size()
  // unless both are 0.
  std::span<const std::uint8_t> piece_;
  std::size_t used_ = 0;
};

}  // namespace

void PutRunLengthRows(ByteSource& file, const Layout& layout, const GreyPalette& palette,
                      Fitter& fitter) {
  Stream data(file, layout.pixel_offset, layout.pixel_offset + layout.pixel_bytes);
  const bool four = layout.encoding == Encoding::kRle4;
  RowBuilder row(layout, palette, fitter);
  while (!row.Done()) {
    const auto code = data.Peek(2);
    if (code.size() < 2) break;
    const std::uint8_t count = code[0];
    const std::uint8_t value = code[1];
    data.Skip(2);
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
      const auto delta = data.Peek(2);
      if (delta.size() < 2) break;
      row.Skip(delta[0], delta[1]);
      data.Skip(2);
    } else {  // `value` literal indices, padded to a 16-bit boundary
      const std::size_t bytes = four ? (value + 1u) / 2 : value;
      const auto literal = data.Peek(bytes);
      const std::size_t present = literal.size();
      const std::uint32_t pixels =
          four ? static_cast<std::uint32_t>(std::min<std::size_t>(value, present * 2))
               : static_cast<std::uint32_t>(present);
      row.Write(pixels, [&](std::uint32_t i) {
        if (!four) return literal[i];
        return static_cast<std::uint8_t>(i % 2 == 0 ? literal[i / 2] >> 4 : literal[i / 2] & 0x0F);
      });
      data.Skip(bytes + bytes % 2);
    }
  }
  row.Flush();
}

}  // namespace huevane::platform::bmp

// Where decoding takes a file's pixel bytes from: the whole file in memory,
// or the file itself, a piece at a time, so that loading holds no more of
// it than the piece it decodes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace huevane::platform::bmp {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `count` bytes from offset `at` of the file, fewer only where it
  // ends; they stay valid until the next call.
  virtual std::span<const std::uint8_t> Read(std::size_t at, std::size_t count) = 0;
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> file) : file_(file) {}

  std::span<const std::uint8_t> Read(std::size_t at, std::size_t count) override {
    if (at >= file_.size()) return {};
    return file_.subspan(at, std::min(count, file_.size() - at));
  }

 private:
  std::span<const std::uint8_t> file_;
};

}  // namespace huevane::platform::bmp

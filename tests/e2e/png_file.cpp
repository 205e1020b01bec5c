#include "tests/e2e/png_file.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace huevane::e2e {
namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(Bytes& out, std::string_view type, const Bytes& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const auto crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

std::uint8_t Paeth(int left, int up, int upLeft) {
  const int p = left + up - upLeft;
  const int toLeft = std::abs(p - left), toUp = std::abs(p - up), toUpLeft = std::abs(p - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
  return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// The row filtered with filter type (0 None, 1 Sub, 2 Up, 3 Average, 4 Paeth).
Bytes Filtered(int type, const Bytes& row, const Bytes& above) {
  constexpr std::size_t kPixel = 3;
  Bytes out(row.size());
  for (std::size_t i = 0; i < row.size(); ++i) {
    const int left = i >= kPixel ? row[i - kPixel] : 0;
    const int up = above[i];
    const int upLeft = i >= kPixel ? above[i - kPixel] : 0;
    int predicted = 0;
    switch (type) {
      case 1:
        predicted = left;
        break;
      case 2:
        predicted = up;
        break;
      case 3:
        predicted = (left + up) / 2;
        break;
      case 4:
        predicted = Paeth(left, up, upLeft);
        break;
      default:
        break;
    }
    out[i] = static_cast<std::uint8_t>(row[i] - predicted);
  }
  return out;
}

std::uint64_t Cost(const Bytes& filtered) {
  std::uint64_t sum = 0;
  for (std::uint8_t b : filtered)
    sum += static_cast<std::uint64_t>(std::abs(static_cast<std::int8_t>(b)));
  return sum;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const xtest::Image& image) {
  const auto width = static_cast<std::size_t>(image.width);
  Bytes raw;
  Bytes above(width * 3, 0);
  for (int y = 0; y < image.height; ++y) {
    Bytes row;
    row.reserve(width * 3);
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.at(x, y);
      row.insert(row.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p)});
    }
    int bestType = 0;
    Bytes best = Filtered(0, row, above);
    for (int type = 1; type <= 4; ++type) {
      Bytes candidate = Filtered(type, row, above);
      if (Cost(candidate) < Cost(best)) {
        best = std::move(candidate);
        bestType = type;
      }
    }
    raw.push_back(static_cast<std::uint8_t>(bestType));
    raw.insert(raw.end(), best.begin(), best.end());
    above = std::move(row);
  }

  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("PNG: compression failed");
  }
  packed.resize(packedSize);

  Bytes header;
  PutBigEndian(header, static_cast<std::uint32_t>(image.width));
  PutBigEndian(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits per channel, RGB, no interlace

  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

void WritePng(const std::filesystem::path& path, const xtest::Image& image) {
  const Bytes bytes = EncodePng(image);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace huevane::e2e

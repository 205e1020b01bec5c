// The screenshot's PNG writer, read back with zlib: chunks, checksums and
// every pixel through the row filters.
#include "tests/e2e/png_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>

namespace huevane::e2e {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t BigEndian(const Bytes& b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
         std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

struct Chunk {
  std::string type;
  Bytes data;
};

// The chunks after the signature; a bad checksum fails the test.
std::vector<Chunk> Chunks(const Bytes& file) {
  std::vector<Chunk> chunks;
  std::size_t at = 8;
  while (at + 12 <= file.size()) {
    const std::uint32_t length = BigEndian(file, at);
    Chunk c{std::string(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                        file.begin() + static_cast<std::ptrdiff_t>(at + 8)),
            Bytes(file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                  file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length))};
    const auto crc = crc32(0, file.data() + at + 4, length + 4);
    EXPECT_EQ(BigEndian(file, at + 8 + length), crc) << c.type << " checksum";
    chunks.push_back(std::move(c));
    at += 12 + length;
  }
  EXPECT_EQ(at, file.size());
  return chunks;
}

// Reverses the row filters of 8-bit RGB rows.
xtest::Image Unfilter(const Bytes& raw, int width, int height) {
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  Bytes above(stride, 0), row(stride);
  xtest::Image image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = raw.data() + static_cast<std::size_t>(y) * (stride + 1);
    const int type = in[0];
    for (std::size_t i = 0; i < stride; ++i) {
      const int a = i >= 3 ? row[i - 3] : 0, b = above[i], c = i >= 3 ? above[i - 3] : 0;
      const int p = a + b - c;
      const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      const int paeth = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
      const int predicted[5] = {0, a, b, (a + b) / 2, paeth};
      row[i] = static_cast<std::uint8_t>(in[1 + i] + predicted[type]);
    }
    for (std::size_t i = 0; i < stride; i += 3) {
      image.pixels.push_back(std::uint32_t{row[i]} << 16 | std::uint32_t{row[i + 1]} << 8 |
                             row[i + 2]);
    }
    above = row;
  }
  return image;
}

TEST(PngFile, HoldsTheImageExactly) {
  // Flat areas, ramps and noise, so that every kind of row filter wins somewhere.
  xtest::Image image{37, 23, {}};
  std::uint32_t noise = 12345;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      noise = noise * 1103515245u + 12345u;
      const auto level = static_cast<std::uint32_t>(x * 7 + y * 3) & 0xFF;
      image.pixels.push_back(y < 5    ? 0x336699u
                             : y < 12 ? level * 0x010101u
                                      : noise >> 8 & 0xFFFFFF);
    }
  }
  const Bytes file = EncodePng(image);
  ASSERT_GT(file.size(), 8u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 8),
            (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  const std::vector<Chunk> chunks = Chunks(file);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  EXPECT_EQ(chunks[0].data, (Bytes{0, 0, 0, 37, 0, 0, 0, 23, 8, 2, 0, 0, 0}));

  Bytes raw(static_cast<std::size_t>(23 * (37 * 3 + 1)));
  uLongf rawSize = static_cast<uLongf>(raw.size());
  ASSERT_EQ(uncompress(raw.data(), &rawSize, chunks[1].data.data(),
                       static_cast<uLong>(chunks[1].data.size())),
            Z_OK);
  ASSERT_EQ(rawSize, raw.size());
  for (int y = 0; y < 23; ++y) EXPECT_LE(raw[static_cast<std::size_t>(y) * (37 * 3 + 1)], 4) << y;
  EXPECT_TRUE(Unfilter(raw, 37, 23) == image);
}

}  // namespace
}  // namespace huevane::e2e

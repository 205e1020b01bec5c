// The committed desktop icons, hicolor/<n>x<n>/apps/huevane.png, read back
// chunk by chunk: valid PNGs of the icon's palette with entry 0 transparent,
// each the icon design at its size, and at 16 and 32 pixels exactly the
// images the program gives its window.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "assets/icon.h"
#include "tests/assets/file_bytes.h"
#include "tests/assets/icon_checks.h"

namespace huevane::assets::test {
namespace {

std::uint32_t BigEndian(const Bytes& bytes, std::size_t at) {
  return std::uint32_t{bytes.at(at)} << 24 | std::uint32_t{bytes.at(at + 1)} << 16 |
         std::uint32_t{bytes.at(at + 2)} << 8 | std::uint32_t{bytes.at(at + 3)};
}

// The chunks by type (IDAT ones joined), each checked against its CRC; the
// order of the critical chunks is checked as it is read.
std::map<std::string, Bytes> Chunks(const Bytes& file) {
  const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
  std::map<std::string, Bytes> chunks;
  std::string order;
  for (std::size_t at = signature.size(); at < file.size();) {
    const std::uint32_t length = BigEndian(file, at);
    EXPECT_LE(at + 12 + length, file.size());
    if (at + 12 + length > file.size()) break;
    const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           file.begin() + static_cast<std::ptrdiff_t>(at + 8));
    const auto data = file.begin() + static_cast<std::ptrdiff_t>(at + 8);
    EXPECT_EQ(crc32(0L, file.data() + at + 4, length + 4), BigEndian(file, at + 8 + length))
        << type;
    Bytes& chunk = chunks[type];
    chunk.insert(chunk.end(), data, data + length);
    if (order.empty() || !order.ends_with(type + " ")) order += type + " ";
    at += 12 + length;
  }
  EXPECT_EQ(order, "IHDR PLTE tRNS IDAT IEND ");
  return chunks;
}

class ThemeIcon : public ::testing::TestWithParam<int> {
 protected:
  std::string Name() const {
    const std::string side = std::to_string(GetParam());
    return "hicolor/" + side + "x" + side + "/apps/huevane.png";
  }
};

TEST_P(ThemeIcon, IsA4BitPalettePngOfTheIconAtItsSize) {
  const int size = GetParam();
  const auto side = static_cast<std::uint32_t>(size);
  auto chunks = Chunks(ReadBytes(Committed(Name().c_str())));

  const Bytes& header = chunks["IHDR"];
  ASSERT_EQ(header.size(), 13u);
  EXPECT_EQ(BigEndian(header, 0), side);
  EXPECT_EQ(BigEndian(header, 4), side);
  EXPECT_EQ(header[8], 4);   // bits per index
  EXPECT_EQ(header[9], 3);   // palette colour
  EXPECT_EQ(header[12], 0);  // not interlaced

  const Bytes& colours = chunks["PLTE"];
  ASSERT_EQ(colours.size(), 3 * kIconPalette.size());
  for (std::size_t i = 0; i < kIconPalette.size(); ++i) {
    EXPECT_EQ(colours[3 * i], kIconPalette[i].red) << "entry " << i;
    EXPECT_EQ(colours[3 * i + 1], kIconPalette[i].green) << "entry " << i;
    EXPECT_EQ(colours[3 * i + 2], kIconPalette[i].blue) << "entry " << i;
  }
  // Entry 0 transparent; the rest, absent from tRNS, opaque.
  EXPECT_EQ(chunks["tRNS"], Bytes{0});

  const std::size_t stride = (side + 1) / 2;
  Bytes rows(side * (1 + stride));
  uLongf unpacked = static_cast<uLongf>(rows.size());
  const Bytes& packed = chunks["IDAT"];
  ASSERT_EQ(uncompress(rows.data(), &unpacked, packed.data(), static_cast<uLong>(packed.size())),
            Z_OK);
  ASSERT_EQ(unpacked, rows.size());
  Bytes indices;
  for (std::size_t y = 0; y < side; ++y) {
    const std::size_t row = y * (1 + stride);
    // Unfiltered rows, so each byte holds two indices as they are.
    ASSERT_EQ(rows[row], 0) << "row " << y;
    for (std::size_t x = 0; x < side; ++x) {
      const std::uint8_t two = rows[row + 1 + x / 2];
      indices.push_back(static_cast<std::uint8_t>(x % 2 == 0 ? two >> 4 : two & 0xF));
    }
  }

  EXPECT_TRUE(OpaqueTileInTransparentBorder(size, indices));
  EXPECT_GE(ColoursUsed(indices), 10u);
  for (const IconImage* window : {&kIcon16, &kIcon32}) {
    if (window->size != size) continue;
    const std::span<const std::uint8_t> linked(window->indices, indices.size());
    EXPECT_TRUE(std::equal(linked.begin(), linked.end(), indices.begin()))
        << "differs from the window's icon";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThemeIcon, ::testing::Values(16, 32, 48, 64, 128, 256),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return "Size" + std::to_string(param.param);
                         });

}  // namespace
}  // namespace huevane::assets::test

#include "platform/bmp/fit.h"

#include <gtest/gtest.h>

namespace huevane::platform::bmp {
namespace {

// OutputRows must give exactly the rows whose SourceIndex is that row, so
// that streaming a source row at a time fills every output row once.
TEST(OutputRows, AreTheRowsThatShowEachSourceRow) {
  const std::uint32_t sizes[] = {1, 2, 3, 7, 64, 127, 480, 640, 16384};
  for (std::uint32_t source : sizes) {
    for (std::uint32_t out : sizes) {
      std::uint32_t next = 0;
      for (std::uint32_t row = 0; row < source; ++row) {
        const RowRange rows = OutputRows(row, source, out);
        ASSERT_EQ(rows.first, next) << source << " -> " << out << " row " << row;
        for (std::uint32_t y = rows.first; y < rows.end; ++y) {
          ASSERT_EQ(SourceIndex(y, source, out), row) << source << " -> " << out << " y " << y;
        }
        next = rows.end;
      }
      EXPECT_EQ(next, out) << source << " -> " << out;
    }
  }
}

TEST(SourceIndex, SpreadsAndSamplesEvenly) {
  // 3 -> 7 stretches; 7 -> 3 samples; the largest sides do not overflow.
  const std::uint32_t stretched[] = {0, 0, 0, 1, 1, 2, 2};
  for (std::uint32_t x = 0; x < 7; ++x) EXPECT_EQ(SourceIndex(x, 3, 7), stretched[x]) << x;
  const std::uint32_t sampled[] = {0, 2, 4};
  for (std::uint32_t x = 0; x < 3; ++x) EXPECT_EQ(SourceIndex(x, 7, 3), sampled[x]) << x;
  EXPECT_EQ(SourceIndex(16383, 16384, 16384), 16383u);
  EXPECT_EQ(SourceIndex(639, 16384, 640), 16358u);
}

}  // namespace
}  // namespace huevane::platform::bmp

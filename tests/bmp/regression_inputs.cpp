#include "tests/bmp/regression_inputs.h"

#include <limits>

namespace huevane::platform::bmp::fixtures {
namespace {

constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kBitFields = 3;

// Entry i is grey 20 + 40 i: a pixel's level names its index, and index 0,
// what unwritten pixels show, reads as 20.
std::vector<Rgb> Palette(unsigned entries) {
  std::vector<Rgb> palette;
  for (unsigned i = 0; i < entries; ++i) {
    const auto level = static_cast<std::uint8_t>(20 + 40 * i);
    palette.push_back({level, level, level});
  }
  return palette;
}

void PutLe32(Bytes& file, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// 5 x 3 8-bit: rows of 5 bytes and 3 of padding, the top row last.
Bytes FiveByThree() {
  return MakeBmp({.width = 5,
                  .height = 3,
                  .palette = Palette(4),
                  .pixels = PackRows({{3, 2, 1, 0, 3}, {1, 1, 2, 2, 3}, {0, 1, 2, 3, 0}}, 8)});
}

Bytes Cut(Bytes file, std::size_t size) {
  file.resize(size);
  return file;
}

Bytes Rle8(std::int32_t width, std::int32_t height, Bytes stream) {
  return MakeBmp({.width = width,
                  .height = height,
                  .compression = kRle8,
                  .palette = Palette(4),
                  .pixels = std::move(stream)});
}

Bytes BitFields(std::uint16_t bits, std::vector<std::uint32_t> masks,
                std::vector<std::uint32_t> pixels) {
  return MakeBmp({.width = static_cast<std::int32_t>(pixels.size()),
                  .height = 1,
                  .bits = bits,
                  .compression = kBitFields,
                  .masks = std::move(masks),
                  .pixels = PackRows({pixels}, bits)});
}

}  // namespace

std::vector<RegressionInput> RegressionInputs() {
  const std::size_t pixelsAt = FiveByThree().size() - 24;
  Bytes pixelsInHeaders = FiveByThree();
  PutLe32(pixelsInHeaders, 10, 40);
  Bytes pixelsPastTheEnd = FiveByThree();
  PutLe32(pixelsPastTheEnd, 10, static_cast<std::uint32_t>(pixelsPastTheEnd.size() + 1));
  const std::vector<std::uint8_t> fiveByThree = {140, 100, 60,  20,  140,  //
                                                 60,  60,  100, 100, 140,  //
                                                 20,  60,  100, 140, 20};
  return {
      {.name = "cut-inside-the-headers.bmp",
       .bytes = Cut(FiveByThree(), 30),
       .refusal = "file ends inside its headers"},
      {.name = "size-beyond-the-limit.bmp",
       .bytes = MakeBmp({.width = 16385, .height = 1, .palette = Palette(4)}),
       .refusal = "size 16385x1 is beyond the limit of 16384"},
      // Its height does not change sign when negated in 32 bits.
      {.name = "top-down-height-of-int-min.bmp",
       .bytes = MakeBmp(
           {.width = 1, .height = std::numeric_limits<std::int32_t>::min(), .palette = Palette(4)}),
       .refusal = "size 1x2147483648 is beyond the limit of 16384"},
      // 256 MiB of pixels declared, 64 bytes there: refused from the headers,
      // before anything is held for the picture.
      {.name = "largest-size-64-bytes-of-pixels.bmp",
       .bytes = MakeBmp(
           {.width = 16384, .height = 16384, .palette = Palette(4), .pixels = Bytes(64, 1)}),
       .refusal = "pixel data is cut short: 268435456 bytes needed, 64 in the file"},
      {.name = "cut-inside-the-last-row.bmp",
       .bytes = Cut(FiveByThree(), pixelsAt + 19),
       .refusal = "pixel data is cut short: 21 bytes needed, 19 in the file"},
      // Writers often leave the last row's padding out.
      {.name = "cut-inside-the-last-padding.bmp",
       .bytes = Cut(FiveByThree(), pixelsAt + 21),
       .width = 5,
       .height = 3,
       .levels = fiveByThree},
      {.name = "pixels-inside-the-headers.bmp",
       .bytes = pixelsInHeaders,
       .refusal = "pixel data offset 40 lies inside the headers, which end at 54"},
      {.name = "pixels-past-the-end.bmp",
       .bytes = pixelsPastTheEnd,
       .refusal = "is beyond the end of the file"},
      // 256 entries declared, room for 4 before the pixels: the rest of the
      // indices read as black.
      {.name = "palette-overlapping-the-pixels.bmp",
       .bytes = MakeBmp({.width = 4,
                         .height = 2,
                         .palette = Palette(4),
                         .pixels = PackRows({{0, 1, 2, 3}, {3, 4, 200, 1}}, 8)}),
       .width = 4,
       .height = 2,
       .levels = {20, 60, 100, 140, 140, 0, 0, 60}},
      // 2^32 - 1 colours declared in a 4-bit picture, 6 there: the indices
      // past them read as black.
      {.name = "colours-used-beyond-the-bits.bmp",
       .bytes = MakeBmp({.width = 3,
                         .height = 1,
                         .bits = 4,
                         .palette = Palette(6),
                         .colours_used = 0xFFFFFFFF,
                         .pixels = PackRows({{5, 0, 7}}, 4)}),
       .width = 3,
       .height = 1,
       .levels = {220, 20, 0}},
      // Three lines coded for a picture of two: the third is not drawn.
      {.name = "run-length-past-the-top.bmp",
       .bytes = Rle8(4, 2, {4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 0, 0, 1}),
       .width = 4,
       .height = 2,
       .levels = {100, 100, 100, 100, 60, 60, 60, 60}},
      // A delta five lines up from the bottom one: nothing after it is drawn.
      {.name = "run-length-delta-past-the-top.bmp",
       .bytes = Rle8(4, 2, {2, 1, 0, 2, 1, 5, 2, 3, 0, 1}),
       .width = 4,
       .height = 2,
       .levels = {20, 20, 20, 20, 60, 60, 20, 20}},
      // A literal of four indices with two left in the file.
      {.name = "run-length-literal-cut-short.bmp",
       .bytes = Rle8(4, 1, {0, 4, 1, 2}),
       .width = 4,
       .height = 1,
       .levels = {60, 100, 20, 20}},
      // The largest picture, its stream ending at once: it shows index 0.
      {.name = "largest-run-length-ending-at-once.bmp",
       .bytes = Rle8(16384, 16384, {0, 1}),
       .everywhere = 20},
      {.name = "bit-fields-without-bits.bmp",
       .bytes = BitFields(16, {0, 0, 0}, {0xFFFF, 0x1234}),
       .width = 2,
       .height = 1,
       .levels = {0, 0}},
      // Red over all 32 bits: full red, then half of it, as luma.
      {.name = "bit-fields-of-32-bits.bmp",
       .bytes = BitFields(32, {0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 0x80000000}),
       .width = 2,
       .height = 1,
       .levels = {77, 39}},
  };
}

}  // namespace huevane::platform::bmp::fixtures

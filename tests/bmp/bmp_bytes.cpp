/*
 * Builds bitmap files in memory from a description of their fields. PackRows and GreyRamp prepare
 * the pixel bytes and palette that a caller puts into BmpFields, and MakeBmp lays out headers,
 * masks, palette and pixels in file order. Field values are written without being checked against
 * each other, which lets a test describe a broken file.
 */
#include "tests/bmp/bmp_bytes.h"

namespace huevane::platform::bmp::fixtures {
namespace {

// Low byte first, dropping bytes above the count: 0x7C00 in 2 bytes becomes 00 7C.
void Put(Bytes& out, std::uint32_t value, unsigned bytes) {
  for (unsigned i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

Bytes MakeBmp(const BmpFields& f) {
  const bool core = f.header_size == 12;
  const std::size_t entry = core ? 3 : 4;
  const bool masks_inside = f.header_size >= 52;
  const std::size_t masks_after = masks_inside ? 0 : 4 * f.masks.size();
  // With a 40-byte header, no masks and 256 palette entries this is 14 + 40 + 1024 = 1078.
  const std::size_t offset = 14 + f.header_size + masks_after + entry * f.palette.size();

  Bytes out;
  out.push_back('B');
  out.push_back('M');
  Put(out, static_cast<std::uint32_t>(offset + f.pixels.size()), 4);
  Put(out, 0, 4);
  Put(out, static_cast<std::uint32_t>(offset), 4);
  Put(out, f.header_size, 4);
  if (core) {
    Put(out, static_cast<std::uint32_t>(f.width), 2);
    Put(out, static_cast<std::uint32_t>(f.height), 2);
    Put(out, f.planes, 2);
    Put(out, f.bits, 2);
  } else {
    Put(out, static_cast<std::uint32_t>(f.width), 4);
    Put(out, static_cast<std::uint32_t>(f.height), 4);
    Put(out, f.planes, 2);
    Put(out, f.bits, 2);
    Put(out, f.compression, 4);
    Put(out, static_cast<std::uint32_t>(f.pixels.size()), 4);
    Put(out, 2835, 4);  // 72 dpi
    Put(out, 2835, 4);
    Put(out, f.colours_used, 4);
    Put(out, 0, 4);
    std::size_t written = 40;
    if (masks_inside) {
      for (std::uint32_t mask : f.masks) {
        Put(out, mask, 4);
        written += 4;
      }
    }
    // Zeroes fill the rest of a long header: size 56 with three masks has 52 bytes written and
    // gets 4 more. The header size must not be below `written`, as the subtraction is unsigned.
    out.resize(out.size() + (f.header_size - written), 0);
    if (!masks_inside) {
      for (std::uint32_t mask : f.masks) Put(out, mask, 4);
    }
  }
  for (const Rgb& c : f.palette) {
    out.push_back(c[2]);
    out.push_back(c[1]);
    out.push_back(c[0]);
    if (!core) out.push_back(0);
  }
  out.insert(out.end(), f.pixels.begin(), f.pixels.end());
  return out;
}

// Below 8 bits, values are ORed in unmasked, so each must fit in `bits`, and `bits` must divide 8.
Bytes PackRows(const std::vector<std::vector<std::uint32_t>>& rows, unsigned bits) {
  Bytes out;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    const std::size_t start = out.size();
    if (bits >= 8) {
      for (std::uint32_t value : *row) Put(out, value, bits / 8);
    } else {
      unsigned used = 0;
      for (std::uint32_t value : *row) {
        if (used == 0) out.push_back(0);
        used += bits;
        // At 4 bits, values 1 and 2 give 0x10, then 0x12.
        out.back() = static_cast<std::uint8_t>(out.back() | (value << (8 - used)));
        used %= 8;
      }
    }
    while ((out.size() - start) % 4 != 0) out.push_back(0);
  }
  return out;
}

std::vector<Rgb> GreyRamp() {
  std::vector<Rgb> ramp(256);
  for (unsigned i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    ramp[i] = {v, v, v};
  }
  return ramp;
}

}  // namespace huevane::platform::bmp::fixtures

// Bitmap pictures turned into 8-bit grey indices, for every backend.
//
// Colours become grey levels by luma, so an 8-bit picture with a grey palette
// keeps its indices exactly, and the picture is fitted to the requested size
// by nearest neighbour.
//
// Memory: decoding streams the source rows straight into the fitted picture.
// It holds the width x height result, 4 bytes per result column, one source
// row (at most kMaxSide bytes) for run-length pictures and under 1 KiB of its
// own, whatever size the file declares. DecodeGrey reads the file it is
// given; LoadGreyPicture holds no more of the file than its headers and
// palette (under 2 KiB) and one piece of at most kMaxPiece bytes at a time,
// whatever size the file is. It reads the headers first and refuses a bad
// one before reading on, then reads only the rows the fitted picture shows,
// or the run-length stream as far as the picture goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace huevane::platform::bmp {

// Largest width or height a picture may declare.
inline constexpr std::uint32_t kMaxSide = 16384;

// Most bytes of a file that loading holds at once beyond its headers: a row
// of the widest 32-bit picture, or a stretch of a run-length stream.
inline constexpr std::size_t kMaxPiece = 4 * std::size_t{kMaxSide};

// Indices, one byte per pixel, row-major, top row first.
struct GreyPicture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> indices;
};

// A file that is not a picture this loader can read.
class BmpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes a BMP file held in memory and fits it to width x height; a width
// and height of 0 keep the picture's own size. Throws BmpError for a file it
// cannot decode, std::invalid_argument for a requested size with one side 0
// or a side above kMaxSide.
GreyPicture DecodeGrey(std::span<const std::uint8_t> file, std::uint32_t width,
                       std::uint32_t height);

// Reads the file at path and decodes it as DecodeGrey does. Throws
// platform::Failure naming `operation`: "cannot open <path>: <OS reason>"
// for a file that cannot be read (status::kFileNotFound), "<path>: <why>"
// for a bad picture (status::kBadPicture); a bad requested size gives
// status::kInvalidParams.
GreyPicture LoadGreyPicture(const std::string& path, std::uint32_t width, std::uint32_t height,
                            const std::string& operation = "CreateSurfaceFromFile");

}  // namespace huevane::platform::bmp

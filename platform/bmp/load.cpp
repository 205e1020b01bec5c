#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/bmp/decode.h"
#include "platform/bmp/layout.h"
#include "platform/bmp/open_file.h"
#include "platform/bmp/picture.h"
#include "platform/bmp/request.h"
#include "platform/constants.h"
#include "platform/failure.h"

namespace huevane::platform::bmp {
namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// The file, for its headers first, then for its pixels as decoding asks.
class Reader final : public ByteSource {
 public:
  Reader(const std::string& path, const std::string& operation)
      : path_(path), operation_(operation) {
    std::filesystem::path native;
    try {
      native = PathFromUtf8(path);
    } catch (const std::filesystem::filesystem_error& bad) {
      throw Failure(operation_, status::kFileNotFound,
                    "cannot open " + path_ + ": " + bad.code().message());
    }
    // Opening a named pipe waits for a writer, and a device may never end:
    // only a file can be a picture. A name that is not there is left to
    // the open call, for the system's own reason.
    std::error_code error;
    const auto type = std::filesystem::status(native, error).type();
    if (!error && type != std::filesystem::file_type::regular) {
      throw Failure(operation_, status::kFileNotFound,
                    "cannot open " + path_ + ": not a regular file");
    }
    file_.reset(OpenForReading(native));
    if (!file_) Fail("cannot open");
  }

  // Seeking to the end rather than asking the file system keeps this to the
  // C library on every platform; a file too large for a long is no picture.
  std::uint64_t Size() {
    if (std::fseek(file_.get(), 0, SEEK_END) != 0) Fail("cannot read");
    const long size = std::ftell(file_.get());
    if (size < 0) Fail("cannot read");
    if (std::fseek(file_.get(), 0, SEEK_SET) != 0) Fail("cannot read");
    return static_cast<std::uint64_t>(size);
  }

  // Reads on from the start until `bytes` holds `size` of them or the file
  // ends.
  void ReadUpTo(std::vector<std::uint8_t>& bytes, std::size_t size) {
    const std::size_t had = bytes.size();
    if (had >= size) return;
    bytes.resize(size);
    bytes.resize(had + ReadAt(had, bytes.data() + had, size - had));
  }

  // The piece decoding asks for, in a buffer of its own: never more of the
  // file than one piece is held.
  std::span<const std::uint8_t> Read(std::size_t at, std::size_t count) override {
    piece_.resize(count);
    return std::span<const std::uint8_t>(piece_).first(ReadAt(at, piece_.data(), count));
  }

  [[noreturn]] void BadPicture(const std::exception& why) const {
    throw Failure(operation_, status::kBadPicture, path_ + ": " + why.what());
  }

 private:
  std::size_t ReadAt(std::size_t at, std::uint8_t* into, std::size_t count) {
    // Sizes beyond a long were refused by Size().
    if (at != position_ && std::fseek(file_.get(), static_cast<long>(at), SEEK_SET) != 0) {
      Fail("cannot read");
    }
    const std::size_t got = std::fread(into, 1, count, file_.get());
    if (got < count && std::ferror(file_.get())) Fail("cannot read");
    position_ = at + got;
    return got;
  }

  // what: "cannot open" before the file is open, "cannot read" after.
  [[noreturn]] void Fail(const char* what) const {
    const int error = errno;
    throw Failure(operation_, status::kFileNotFound,
                  std::string(what) + " " + path_ + ": " + std::strerror(error));
  }

  const std::string& path_;
  const std::string& operation_;
  File file_;
  std::size_t position_ = 0;
  std::vector<std::uint8_t> piece_;
};

}  // namespace

GreyPicture LoadGreyPicture(const std::string& path, std::uint32_t width, std::uint32_t height,
                            const std::string& operation) {
  try {
    CheckRequestedSize(width, height);
  } catch (const std::invalid_argument& e) {
    throw Failure(operation, status::kInvalidParams, e.what());
  }
  Reader reader(path, operation);
  const std::uint64_t size = reader.Size();
  // The headers say where the palette and the pixels are; an absurd header
  // is refused before the rest is read.
  std::vector<std::uint8_t> head;
  reader.ReadUpTo(head, static_cast<std::size_t>(std::min<std::uint64_t>(size, kHeadBytes)));
  try {
    const Layout layout = ParseLayout(head, size);
    // The palette follows the headers; the pixels are read as they are
    // decoded, and only those the fitted picture shows.
    reader.ReadUpTo(head, layout.palette_offset + layout.palette_count * layout.palette_entry_size);
    return DecodePixels(layout, ReadGreyPalette(head, layout), reader, width, height);
  } catch (const BmpError& e) {
    reader.BadPicture(e);
  }
}

}  // namespace huevane::platform::bmp

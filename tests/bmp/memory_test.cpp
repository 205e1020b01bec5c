// Heap use of loading: every allocation of this executable is counted, so
// that a file declaring a huge picture shows up as a huge peak.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "platform/bmp/picture.h"
#include "platform/failure.h"
#include "tests/bmp/bmp_bytes.h"
#include "tests/bmp/testdata.h"
#include "tests/support/temp_folder.h"

namespace {

// The replaced operator new below has nowhere else to keep its count.
struct HeapCount {
  std::atomic<std::size_t> current{0};
  std::atomic<std::size_t> peak{0};
};

HeapCount& Heap() {
  static HeapCount count;
  return count;
}

// Each block carries its size in front, keeping malloc's alignment.
constexpr std::size_t kPrefix = alignof(std::max_align_t);

void* Allocate(std::size_t size) noexcept {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kPrefix));
  if (block == nullptr) return nullptr;
  *reinterpret_cast<std::size_t*>(block) = size;
  HeapCount& heap = Heap();
  const std::size_t now = heap.current.fetch_add(size) + size;
  std::size_t peak = heap.peak.load();
  while (now > peak && !heap.peak.compare_exchange_weak(peak, now)) {
  }
  return block + kPrefix;
}

void Release(void* pointer) noexcept {
  if (pointer == nullptr) return;
  auto* block = static_cast<unsigned char*>(pointer) - kPrefix;
  Heap().current.fetch_sub(*reinterpret_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  Release(p);
}

namespace huevane::platform::bmp {
namespace {

constexpr std::uint32_t kWidth = 640;
constexpr std::uint32_t kHeight = 480;

// The bound picture.h promises for loading to a 640 x 480 result, whatever
// the file's size: the result, 4 bytes a result column, one source row (at
// most kMaxSide bytes), 1 KiB, the headers and palette (under 2 KiB) and one
// piece of the file, plus room for the path in the strings of a failure.
std::size_t Bound(const std::filesystem::path& path) {
  return std::size_t{kWidth} * kHeight + 4 * kWidth + kMaxSide + 1024 + 2048 + kMaxPiece +
         4 * path.string().size();
}

// The peak of heap use during one load, above what was in use before it.
std::size_t PeakOfLoading(const std::filesystem::path& path) {
  const std::string name = path.string();
  HeapCount& heap = Heap();
  const std::size_t before = heap.current.load();
  heap.peak.store(before);
  try {
    LoadGreyPicture(name, kWidth, kHeight);
  } catch (const Failure&) {
  }
  return heap.peak.load() - before;
}

TEST(Memory, CountingSeesTheAllocations) {
  const xtest::TempFolder folder;
  const auto path = folder.Write(
      "small.bmp", fixtures::MakeBmp({.width = 2, .height = 2, .pixels = fixtures::Bytes(8)}));
  EXPECT_GE(PeakOfLoading(path), std::size_t{kWidth} * kHeight);
}

TEST(Memory, SuiteFilesStayWithinTheBound) {
  HUEVANE_REQUIRE_SUITE();
  for (const char* set : {"g", "b"}) {
    for (const auto& path : fixtures::BmpFiles(fixtures::SuiteFolder() / set)) {
      const std::size_t size = std::filesystem::file_size(path);
      EXPECT_LE(PeakOfLoading(path), Bound(path)) << path.filename() << ", " << size << " bytes";
    }
  }
}

TEST(Memory, HugeDeclaredSizesCostNothing) {
  const xtest::TempFolder folder;
  struct Case {
    const char* name;
    fixtures::BmpFields fields;
    std::size_t file_padding;
  };
  const Case cases[] = {
      // Refused from the header alone.
      {"huge.bmp", {.width = 100000, .height = 100000, .bits = 24}, 0},
      {"huge-top-down.bmp", {.width = 100000, .height = -100000, .bits = 32}, 0},
      // Within the limits, but its pixels cannot be in the file.
      {"largest-cut.bmp",
       {.width = 16384, .height = 16384, .bits = 32, .pixels = fixtures::Bytes(4096)},
       0},
      // A tiny run-length stream for the largest picture: read, one row held.
      {"largest-rle.bmp",
       {.width = 16384,
        .height = 16384,
        .compression = 1,
        .pixels = {0x00, 0x00, 0xFF, 0x01, 0x00, 0x01}},
       0},
      // A small picture followed by much that is not its: left unread.
      {"padded.bmp", {.width = 2, .height = 2, .pixels = fixtures::Bytes(8)}, 4 << 20},
  };
  for (const Case& c : cases) {
    fixtures::Bytes bytes = fixtures::MakeBmp(c.fields);
    bytes.resize(bytes.size() + c.file_padding);
    const auto path = folder.Write(c.name, bytes);
    bytes = {};
    EXPECT_LE(PeakOfLoading(path), Bound(path)) << c.name;
  }
}

TEST(Memory, TheLargestCompletePicturesCostNoMoreThanSmallOnes) {
  const xtest::TempFolder folder;
  for (const std::uint16_t bits : {std::uint16_t{8}, std::uint16_t{32}}) {
    // Every pixel there, as zeros: a sparse file of 256 MiB or 1 GiB.
    const fixtures::Bytes head = fixtures::MakeBmp(
        {.width = 16384, .height = 16384, .bits = bits, .palette = fixtures::GreyRamp()});
    const auto path = folder.Write("largest-" + std::to_string(bits) + ".bmp", head);
    std::filesystem::resize_file(path, head.size() + std::size_t{16384} * 16384 * bits / 8);
    EXPECT_LE(PeakOfLoading(path), Bound(path)) << bits << " bits";
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace huevane::platform::bmp

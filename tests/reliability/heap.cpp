#include "tests/reliability/heap.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define HUEVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HUEVANE_ASAN 1
#endif
#endif

#ifdef HUEVANE_ASAN
#include <sanitizer/lsan_interface.h>
// The sanitizer runtime's own count; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace huevane::reliability {

std::size_t HeapInUse() {
#ifdef HUEVANE_ASAN
  // The sanitizer's allocator replaces malloc, and keeps its own count.
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  // Large blocks (a picture) are mapped on their own, outside the arena.
  return info.uordblks + info.hblkhd;
#endif
}

int CheckLeaksNow() {
#ifdef HUEVANE_ASAN
  return __lsan_do_recoverable_leak_check() != 0 ? 1 : 0;
#else
  return -1;
#endif
}

}  // namespace huevane::reliability

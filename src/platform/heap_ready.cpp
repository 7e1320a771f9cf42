#include "platform/heap_ready.h"

#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tintaro {
namespace {

// The first address of the heap, from the process's own memory map; nullptr if it has none.
char* heapStart() {
  std::FILE* const maps = std::fopen("/proc/self/maps", "re");
  if (maps == nullptr) {
    return nullptr;
  }
  char* start = nullptr;
  char line[512];
  while (std::fgets(line, sizeof line, maps) != nullptr) {
    if (std::strstr(line, "[heap]") != nullptr) {
      start = reinterpret_cast<char*>(std::strtoull(line, nullptr, 16));
      break;
    }
  }
  std::fclose(maps);
  return start;
}

}  // namespace

std::size_t readyHeap(std::size_t spare) {
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
  if (spare == 0 || spare > static_cast<std::size_t>(INT_MAX / 2)) {
    return 0;
  }
  const auto size = static_cast<int>(spare);
  // Each growth of the heap adds this much beyond its request, and a free leaves it.
  if (::mallopt(M_TOP_PAD, size) == 0) {
    return 0;
  }
  // A request of that size from the heap itself (not a mapping of its own) grows the heap
  // unless its top has the room already; handed back, it stays there as spare room.
  constexpr int kDefaultMmapThreshold = 128 * 1024;
  ::mallopt(M_MMAP_THRESHOLD, 2 * size);
  void* const block = std::malloc(spare);
  // Keeps the compiler from dropping the pair: the growth it causes is its whole point.
  asm volatile("" : : "r"(block) : "memory");
  std::free(block);
  ::mallopt(M_MMAP_THRESHOLD, kDefaultMmapThreshold);

  char* const start = heapStart();
  auto* const end = static_cast<char*>(::sbrk(0));
  if (start == nullptr || end == reinterpret_cast<char*>(-1) || end <= start) {
    return 0;
  }
  const auto length = static_cast<std::size_t>(end - start);
  return ::madvise(start, length, MADV_POPULATE_WRITE) == 0 ? length : 0;
#else
  (void)spare;
  return 0;
#endif
}

}  // namespace tintaro

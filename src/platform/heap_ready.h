#pragma once

#include <cstddef>

namespace tintaro {

// Has the kernel make the whole heap, and `spare` bytes more at its top, present and
// writable in one call, and keeps that spare room at the top from then on.
//
// A program about to fill a lot of heap (the window's start) otherwise takes a page fault
// for each fresh page, and after a fork one more for each page it writes again; on a
// virtual machine each fault costs some 10 µs, one call about 1 µs a page. Pages already
// present and writable cost next to nothing.
//
// Returns the size of the heap made ready: 0 where the allocator or the kernel cannot
// (another allocator, as under the address sanitizer; a kernel before 5.14).
std::size_t readyHeap(std::size_t spare);

}  // namespace tintaro

// Growing the heap in one step and marking it for huge pages (see HeapRoom.h).
#include "db/detail/HeapRoom.h"

#include <algorithm>
#include <cstdint>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define CADHOST_SANITIZED_HEAP 1
#endif
#endif
#ifndef CADHOST_SANITIZED_HEAP
#define CADHOST_GLIBC_HEAP 1
#endif
#endif

#ifdef CADHOST_GLIBC_HEAP
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace cadhost::db::detail {

namespace {

#ifdef CADHOST_GLIBC_HEAP
constexpr std::size_t kSmallest = std::size_t{8} << 20;  // below this the faults do not matter
constexpr std::size_t kLargest = std::size_t{1} << 30;   // what one read may ask for
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr int kUsualTopPad = 128 * 1024;                 // the C library's own default margin
constexpr std::size_t kUsualMmapThreshold = 128 * 1024;  // and its own default for a block's mapping
constexpr std::size_t kLargestProbe = std::size_t{8} << 20;

char* heapEnd() { return static_cast<char*>(sbrk(0)); }
#endif

}  // namespace

HeapRoom::HeapRoom([[maybe_unused]] std::size_t bytes) {
#ifdef CADHOST_GLIBC_HEAP
  if (bytes < kSmallest) return;
  char* const start = heapEnd();
  if (start == reinterpret_cast<char*>(-1)) return;
  const std::size_t room = std::min(bytes, kLargest);
  // The heap's next growth adds the room, and keeps it through trims while the read runs.
  if (mallopt(M_TOP_PAD, static_cast<int>(room)) != 1) return;
  made_ = true;
  // A block larger than all the heap's free space together makes it grow now; for that moment
  // blocks of its size come from the heap, not from a mapping of their own. (A heap with much
  // free space already has its pages: it is left as it is.)
  const std::size_t probe = mallinfo2().fordblks + 4096;
  if (probe <= kLargestProbe) {
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(std::max<std::size_t>(2 * probe, kUsualMmapThreshold)));
    void* volatile block = std::malloc(probe);  // (volatile: the pair must not be optimised away)
    std::free(block);
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kUsualMmapThreshold));
  }
  char* const end = heapEnd();
  const auto first = (reinterpret_cast<std::uintptr_t>(start) + kHugePage - 1) & ~(kHugePage - 1);
  const auto last = reinterpret_cast<std::uintptr_t>(end) & ~(kHugePage - 1);
  // Advice only: a system without huge pages answers an error and the room stays as it is.
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

HeapRoom::~HeapRoom() {
#ifdef CADHOST_GLIBC_HEAP
  if (made_) mallopt(M_TOP_PAD, kUsualTopPad);
#endif
}

}  // namespace cadhost::db::detail

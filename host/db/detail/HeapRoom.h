// Room on the process heap for a large read, made in one step before it starts. A drawing of
// a hundred thousand objects fills tens of megabytes of small blocks; the heap then grows a
// little at a time and every fresh 4 KB page costs the process a page fault, which is most of
// the time a first open takes. HeapRoom grows the heap once by the room asked for and asks
// the system to back it with huge pages (2 MB), so the read takes a few hundred faults instead
// of thousands. The room is address space only until used; what stays unused goes back to the
// system at the heap's next trim after the read.
//
// Only where the C library's heap grows as one region (glibc without a sanitizer's
// allocator); elsewhere it does nothing. One thread, as the host.
#pragma once
#include <cstddef>

namespace cadhost::db::detail {

class HeapRoom {
 public:
  // Room for `bytes` more of small blocks; below a few megabytes nothing is done.
  explicit HeapRoom(std::size_t bytes);
  // The heap trims back to its usual margin again.
  ~HeapRoom();
  HeapRoom(const HeapRoom&) = delete;
  HeapRoom& operator=(const HeapRoom&) = delete;

 private:
  [[maybe_unused]] bool made_ = false;  // (read only where the heap is glibc's own)
};

}  // namespace cadhost::db::detail

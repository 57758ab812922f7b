// The set of the objects open now.
#include "db/detail/OpenObjectSet.h"

namespace cadhost::db::detail {

namespace {

// (Helpers of the file rather than members, so that the compiler may inline them into the
// library's exported functions.)

// Fibonacci hashing of the address (objects are at least 16 bytes apart, so its low bits
// carry nothing): the top bits of the product pick the slot.
std::size_t homeSlotOf(const AcDbObject* object, unsigned shift) {
  const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object)) >> 4;
  return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> shift);
}

// The slot holding the object, or the free slot where the search for it ended.
std::size_t slotIn(const std::vector<const AcDbObject*>& slots, unsigned shift, const AcDbObject* object) {
  const std::size_t mask = slots.size() - 1;
  std::size_t slot = homeSlotOf(object, shift);
  while (slots[slot] != nullptr && slots[slot] != object) slot = (slot + 1) & mask;
  return slot;
}

bool holds(const std::vector<const AcDbObject*>& slots, unsigned shift, std::size_t size, const AcDbObject* object) {
  return size != 0 && slots[slotIn(slots, shift, object)] == object;
}

}  // namespace

bool OpenObjectSet::inTable(const AcDbObject* object) const { return holds(slots_, shift_, tableSize_, object); }

void OpenObjectSet::insertBesideOthers(const AcDbObject* object) {
  if (object == nullptr || object == latest_ || holds(slots_, shift_, tableSize_, object)) return;
  if (latest_ != nullptr) addToTable(latest_);
  latest_ = object;
}

void OpenObjectSet::addToTable(const AcDbObject* object) {
  if ((tableSize_ + 1) * 4 > slots_.size() * 3) rehash(slots_.empty() ? kSmallest : slots_.size() * 2);
  slots_[slotIn(slots_, shift_, object)] = object;
  ++tableSize_;
}

void OpenObjectSet::eraseFromTable(const AcDbObject* object) {
  if (object == nullptr || tableSize_ == 0) return;
  std::size_t hole = slotIn(slots_, shift_, object);
  if (slots_[hole] != object) return;
  slots_[hole] = nullptr;
  --tableSize_;
  // The objects after the hole in its run move back into it when their search passes it (their
  // home slot does not lie between the hole and where they stand), so that no search stops
  // short at the hole.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = (hole + 1) & mask; slots_[at] != nullptr; at = (at + 1) & mask) {
    const std::size_t home = homeSlotOf(slots_[at], shift_);
    const bool stays = hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
    if (stays) continue;
    slots_[hole] = slots_[at];
    slots_[at] = nullptr;
    hole = at;
  }
  // Far fewer open than the table holds: it shrinks, so that walking it costs what is open.
  if (slots_.size() > kSmallest && tableSize_ * 16 < slots_.size()) rehash(slots_.size() / 2);
}

void OpenObjectSet::rehash(std::size_t capacity) {
  std::vector<const AcDbObject*> old(capacity, nullptr);
  old.swap(slots_);
  shift_ = 64;
  for (std::size_t c = capacity; c > 1; c /= 2) --shift_;
  for (const AcDbObject* object : old) {
    if (object != nullptr) slots_[slotIn(slots_, shift_, object)] = object;
  }
}

}  // namespace cadhost::db::detail

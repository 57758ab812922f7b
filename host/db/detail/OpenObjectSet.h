// The objects open now (of every database), as a flat open-addressing set of their addresses:
// an object joins at its first open and leaves when its last one ends, once per object a file
// reader or writer opens, so each costs a few instructions and no allocation (the table grows
// to the most objects open at once and shrinks again when they close).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class AcDbObject;

namespace cadhost::db::detail {

class OpenObjectSet {
 public:
  // Adds the object (nothing when it is in the set).
  void insert(const AcDbObject* object);
  // Takes the object out (nothing when it is not in the set).
  void erase(const AcDbObject* object);
  bool contains(const AcDbObject* object) const;
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Calls visit(object) for each object in the set, in no particular order; the set must not
  // change meanwhile.
  template <typename Visit>
  void forEach(Visit&& visit) const {
    for (const AcDbObject* object : slots_) {
      if (object != nullptr) visit(object);
    }
  }

 private:
  void rehash(std::size_t capacity);

  static constexpr std::size_t kSmallest = 64;
  std::vector<const AcDbObject*> slots_;  // capacity a power of two, at most 3/4 full; null is free
  unsigned shift_ = 64;                   // 64 less the bits of the capacity
  std::size_t size_ = 0;
};

}  // namespace cadhost::db::detail

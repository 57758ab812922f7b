// The objects open now (of every database), as a flat open-addressing set of their addresses:
// an object joins at its first open and leaves when its last one ends, once per object a file
// reader or writer opens, so each costs a few instructions and no allocation (the table grows
// to the most objects open at once and shrinks again when they close). The object opened
// last stays apart from the table while it is open: most are closed before the next one
// opens, and then never reach the table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class AcDbObject;

namespace cadhost::db::detail {

class OpenObjectSet {
 public:
  // Adds the object (nothing when it is in the set).
  void insert(const AcDbObject* object) {
    if (latest_ == nullptr && tableSize_ == 0) {
      latest_ = object;  // (the usual case, inline)
      return;
    }
    insertBesideOthers(object);
  }
  // Takes the object out (nothing when it is not in the set).
  void erase(const AcDbObject* object) {
    if (object != nullptr && object == latest_) {
      latest_ = nullptr;  // (the usual case, inline)
      return;
    }
    eraseFromTable(object);
  }
  bool contains(const AcDbObject* object) const {
    return object != nullptr && (object == latest_ || inTable(object));
  }
  std::size_t size() const { return tableSize_ + (latest_ != nullptr ? 1 : 0); }
  bool empty() const { return size() == 0; }
  // Calls visit(object) for each object in the set, in no particular order; the set must not
  // change meanwhile.
  template <typename Visit>
  void forEach(Visit&& visit) const {
    if (latest_ != nullptr) visit(latest_);
    for (const AcDbObject* object : slots_) {
      if (object != nullptr) visit(object);
    }
  }

 private:
  void insertBesideOthers(const AcDbObject* object);
  void eraseFromTable(const AcDbObject* object);
  bool inTable(const AcDbObject* object) const;
  void addToTable(const AcDbObject* object);
  void rehash(std::size_t capacity);

  static constexpr std::size_t kSmallest = 64;
  const AcDbObject* latest_ = nullptr;    // the object added last, while it is in the set
  std::vector<const AcDbObject*> slots_;  // the others: capacity a power of two, at most 3/4 full; null is free
  unsigned shift_ = 64;                   // 64 less the bits of the capacity
  std::size_t tableSize_ = 0;
};

}  // namespace cadhost::db::detail

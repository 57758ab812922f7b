// The platform's growable array: a logical length inside a physical buffer. The buffer grows
// in whole steps of the grow length (8 unless given), and by at least its current size, so
// appending many elements one by one stays linear.
#pragma once
#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

template <typename T>
class AcArray {
 public:
  explicit AcArray(int physicalLength = 0, int growLength = 8) : growLength_(growLength > 0 ? growLength : 8) {
    items_.reserve(static_cast<size_t>(physicalLength > 0 ? physicalLength : 0));
  }

  int length() const { return static_cast<int>(items_.size()); }
  int logicalLength() const { return length(); }
  int physicalLength() const { return static_cast<int>(items_.capacity()); }
  int growLength() const { return growLength_; }
  bool isEmpty() const { return items_.empty(); }

  T& operator[](int i) { return items_[checked(i)]; }
  const T& operator[](int i) const { return items_[checked(i)]; }
  T& at(int i) { return items_[checked(i)]; }
  const T& at(int i) const { return items_[checked(i)]; }
  T& first() { return at(0); }
  const T& first() const { return at(0); }
  T& last() { return at(length() - 1); }
  const T& last() const { return at(length() - 1); }
  T* asArrayPtr() { return items_.data(); }
  const T* asArrayPtr() const { return items_.data(); }

  // Appends and answers the new element's index.
  int append(const T& value) {
    grow(1);
    items_.push_back(value);
    return length() - 1;
  }
  AcArray& append(const AcArray& other) {
    grow(other.length());
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    return *this;
  }
  AcArray& insertAt(int index, const T& value) {
    assert(index >= 0 && index <= length());
    grow(1);
    items_.insert(items_.begin() + index, value);
    return *this;
  }
  AcArray& removeAt(int index) {
    items_.erase(items_.begin() + checked(index));
    return *this;
  }
  AcArray& removeLast() {
    assert(!items_.empty());
    items_.pop_back();
    return *this;
  }
  AcArray& removeFirst() { return removeAt(0); }
  AcArray& removeAll() {
    items_.clear();
    return *this;
  }
  AcArray& setAt(int index, const T& value) {
    items_[checked(index)] = value;
    return *this;
  }
  // Removes the first element equal to value; false when there is none.
  bool remove(const T& value, int start = 0) {
    int index = 0;
    if (!find(value, index, start)) return false;
    removeAt(index);
    return true;
  }
  bool contains(const T& value, int start = 0) const {
    int index = 0;
    return find(value, index, start);
  }
  bool find(const T& value, int& foundAt, int start = 0) const {
    for (int i = std::max(start, 0); i < length(); ++i) {
      if (items_[static_cast<size_t>(i)] == value) {
        foundAt = i;
        return true;
      }
    }
    return false;
  }
  int findFrom(const T& value, int start) const {
    int index = -1;
    return find(value, index, start) ? index : -1;
  }
  AcArray& reverse() {
    std::reverse(items_.begin(), items_.end());
    return *this;
  }
  AcArray& swap(int i, int j) {
    std::swap(items_[checked(i)], items_[checked(j)]);
    return *this;
  }
  // New elements are value-initialised.
  AcArray& setLogicalLength(int n) {
    if (n > length()) grow(n - length());
    items_.resize(static_cast<size_t>(n > 0 ? n : 0));
    return *this;
  }
  AcArray& setPhysicalLength(int n) {
    if (n < length()) items_.resize(static_cast<size_t>(n));
    std::vector<T> copy;
    copy.reserve(static_cast<size_t>(n));
    copy.assign(items_.begin(), items_.end());
    items_.swap(copy);
    return *this;
  }
  AcArray& setGrowLength(int n) {
    growLength_ = n > 0 ? n : 8;
    return *this;
  }

  bool operator==(const AcArray& other) const { return items_ == other.items_; }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  size_t checked(int i) const {
    assert(i >= 0 && i < length());
    return static_cast<size_t>(i);
  }
  // Grows the physical buffer by the grow length or by its own size, whichever is larger:
  // the first steps are those of the grow length (0, 8, 16 for the default), later ones
  // double, so that a long run of appends copies each element a bounded number of times.
  void grow(int extra) {
    const size_t needed = items_.size() + static_cast<size_t>(extra);
    if (needed <= items_.capacity()) return;
    size_t capacity = items_.capacity();
    while (capacity < needed) capacity += std::max(static_cast<size_t>(growLength_), capacity);
    items_.reserve(capacity);
  }

  std::vector<T> items_;
  int growLength_ = 8;
};

class AcDbObjectId;
using AcDbObjectIdArray = AcArray<AcDbObjectId>;
using AcDbIntArray = AcArray<int>;
using AcDbVoidPtrArray = AcArray<void*>;
using AcGeDoubleArray = AcArray<double>;

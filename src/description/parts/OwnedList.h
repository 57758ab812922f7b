// OwnedList<T>: an ordered list of objects the list owns, over the host's array (so it grows as
// the host's arrays do). An entry may be absent (null) where the owner allows it. Removing,
// replacing or clearing an entry deletes the object it held; the list is moved, never copied
// (an owner that copies its entries copies them one by one).
#pragma once
#include <memory>

#include "base/AcArray.h"

template <class T>
class OwnedList {
 public:
  OwnedList() = default;
  OwnedList(const OwnedList&) = delete;
  OwnedList& operator=(const OwnedList&) = delete;
  ~OwnedList() { clear(); }

  int length() const { return entries_.length(); }
  bool isEmpty() const { return entries_.isEmpty(); }
  // Entry i, null when it is absent; i must be below length().
  T* at(int i) const { return entries_.at(i); }

  void append(std::unique_ptr<T> entry) {
    entries_.append(entry.get());
    static_cast<void>(entry.release());
  }
  // Before entry i; i may equal length() (appends).
  void insertAt(int i, std::unique_ptr<T> entry) {
    entries_.insertAt(i, entry.get());
    static_cast<void>(entry.release());
  }
  // Puts `entry` into place i and hands back what was there.
  std::unique_ptr<T> replaceAt(int i, std::unique_ptr<T> entry) {
    std::unique_ptr<T> old(entries_.at(i));
    entries_.setAt(i, entry.release());
    return old;
  }
  // Deletes entry i and closes the gap.
  void removeAt(int i) {
    std::unique_ptr<T> old(entries_.at(i));
    entries_.removeAt(i);
  }
  // Deletes every entry and empties the list.
  void clear() {
    for (T* entry : entries_) delete entry;
    entries_.removeAll();
  }

 private:
  AcArray<T*> entries_;
};

// The open entries of one object: a short list (an object is rarely open more than twice
// at a time) kept inside the object, moving to the heap only when it grows longer, so that
// the objects of a whole drawing do not each hold a heap block for it. Small itself, since
// every object of a drawing carries one: the entries (of at most two bytes) share eight
// bytes with the pointer to the heap list, and one byte counts them. The owner declares it
// [[no_unique_address]], so that its own small fields fill the bytes after the count.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <vector>

namespace cadhost::db::detail {

template <typename Entry>
class OpenEntries {
  static_assert(sizeof(Entry) <= 2 && std::is_trivially_copyable_v<Entry>);

 public:
  using iterator = Entry*;
  using const_iterator = const Entry*;
  using reverse_iterator = std::reverse_iterator<iterator>;

  OpenEntries() : inline_{} {}
  ~OpenEntries() {
    if (onHeap()) delete heap_;
  }
  OpenEntries(const OpenEntries&) = delete;
  OpenEntries& operator=(const OpenEntries&) = delete;

  bool empty() const { return size() == 0; }
  std::size_t size() const { return onHeap() ? heap_->size() : count_; }
  Entry* begin() { return onHeap() ? heap_->data() : inline_.data(); }
  Entry* end() { return begin() + size(); }
  const Entry* begin() const { return onHeap() ? heap_->data() : inline_.data(); }
  const Entry* end() const { return begin() + size(); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  Entry& back() { return *(end() - 1); }

  void push_back(const Entry& entry) {
    if (!onHeap() && count_ < kInline) {
      inline_[count_++] = entry;
      return;
    }
    if (!onHeap()) {
      auto* entries = new std::vector<Entry>(inline_.begin(), inline_.begin() + count_);
      heap_ = entries;
      count_ = kOnHeap;
    }
    heap_->push_back(entry);
  }
  void pop_back() {
    if (!onHeap()) {
      --count_;
      return;
    }
    heap_->pop_back();
    if (heap_->empty()) {
      delete heap_;
      inline_ = {};
      count_ = 0;
    }
  }

 private:
  static constexpr std::size_t kInline = sizeof(std::vector<Entry>*) / sizeof(Entry);
  static constexpr std::uint8_t kOnHeap = 0xFF;
  bool onHeap() const { return count_ == kOnHeap; }

  union {
    std::array<Entry, kInline> inline_;  // while count_ is not kOnHeap
    std::vector<Entry>* heap_;           // the entries once more than kInline are open
  };
  std::uint8_t count_ = 0;  // of inline_, or kOnHeap
};

}  // namespace cadhost::db::detail

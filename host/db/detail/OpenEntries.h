// The open entries of one object: a short list (an object is rarely open more than twice
// at a time) kept inside the object, moving to the heap only when it grows longer, so that
// the objects of a whole drawing do not each hold a heap block for it. Small itself (32 bytes
// for two entries of 8), since every object of a drawing carries one.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace cadhost::db::detail {

template <typename Entry>
class OpenEntries {
 public:
  using iterator = Entry*;
  using const_iterator = const Entry*;
  using reverse_iterator = std::reverse_iterator<iterator>;

  bool empty() const { return size() == 0; }
  std::size_t size() const { return heap_ ? heap_->size() : count_; }
  Entry* begin() { return heap_ ? heap_->data() : inline_.data(); }
  Entry* end() { return begin() + size(); }
  const Entry* begin() const { return heap_ ? heap_->data() : inline_.data(); }
  const Entry* end() const { return begin() + size(); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  Entry& back() { return *(end() - 1); }

  void push_back(const Entry& entry) {
    if (!heap_ && count_ < kInline) {
      inline_[count_++] = entry;
      return;
    }
    if (!heap_) heap_ = std::make_unique<std::vector<Entry>>(inline_.begin(), inline_.begin() + count_);
    heap_->push_back(entry);
  }
  void pop_back() {
    if (!heap_) {
      --count_;
      return;
    }
    heap_->pop_back();
    if (heap_->empty()) {
      heap_.reset();
      count_ = 0;
    }
  }

 private:
  static constexpr std::size_t kInline = 2;
  std::array<Entry, kInline> inline_{};
  std::uint32_t count_ = 0;                     // of inline_, while heap_ is null
  std::unique_ptr<std::vector<Entry>> heap_;  // the entries once more than kInline are open
};

}  // namespace cadhost::db::detail

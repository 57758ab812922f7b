// dynamic_cast answered from a small cache keyed by the object's most-derived type: the
// answer (and the pointer adjustment) depends only on that type, so after the first object
// of a type a cast costs one typeid and a compare. For loops over whole drawings (file
// reading and writing, symbol look-ups), where dynamic_cast's walk of the class tree with
// name compares dominated. A loop may keep its own CastCache; cachedCast keeps one per
// thread and target type.
#pragma once
#include <array>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace cadhost::db::detail {

template <typename To>
class CastCache {
 public:
  template <typename From>
  To* cast(From* object) {
    static_assert(std::is_polymorphic_v<From>);
    if (object == nullptr) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    using Complete = std::conditional_t<std::is_const_v<From>, const void, void>;
    // Offsets are kept from the start of the complete object, so the same cache serves
    // pointers of any static type.
    Byte* complete = static_cast<Byte*>(dynamic_cast<Complete*>(object));
    const std::type_info* type = &typeid(*object);
    for (const Entry& entry : entries_) {
      if (entry.type == type && entry.name == type->name()) {
        if (!entry.converts) return nullptr;
        return reinterpret_cast<To*>(complete + entry.offset);
      }
    }
    To* result = dynamic_cast<To*>(object);
    Entry& entry = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    entry.type = type;
    entry.name = type->name();
    entry.converts = result != nullptr;
    entry.offset =
        result != nullptr ? reinterpret_cast<const char*>(result) - static_cast<const char*>(complete) : 0;
    return result;
  }

 private:
  struct Entry {
    const std::type_info* type = nullptr;
    const char* name = nullptr;  // with the address, guards against a type_info reused after an unload
    std::ptrdiff_t offset = 0;
    bool converts = false;
  };
  std::array<Entry, 8> entries_{};
  std::size_t next_ = 0;
};

template <typename To, typename From>
To* cachedCast(From* object) {
  thread_local CastCache<To> cache;
  return cache.cast(object);
}

}  // namespace cadhost::db::detail

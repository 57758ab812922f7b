// FirstPlaceIndex: where a list first holds an object id, answered from a hash instead of a
// walk of the list, for lists that grow one entry at a time and are emptied whole (the change
// batch's records, an erase notice's elements). The index follows the list it is asked about:
// entries appended since the last question are taken in on the next one. A list edited
// otherwise (emptied, shortened, an entry replaced or taken out) is told with forget(); as a
// safeguard, a list found shorter than what was taken in, or holding another id at the place
// found, is taken in anew.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>

#include "base/AcDbObjectId.h"

struct ObjectIdHash {
  std::size_t operator()(const AcDbObjectId& id) const noexcept { return std::hash<const AcDbStub*>()(id.stub()); }
};

class FirstPlaceIndex {
 public:
  // The first place i < size at which keyOf(i) is `id`, as a walk from the start finds it;
  // keyOf(i) names the id of the list's entry i.
  template <class KeyOf>
  std::optional<std::size_t> find(AcDbObjectId id, std::size_t size, KeyOf keyOf) {
    if (size < taken_) forget();
    takeIn(size, keyOf);
    auto found = places_.find(id);
    if (found != places_.end() && !(keyOf(found->second) == id)) {
      forget();
      takeIn(size, keyOf);
      found = places_.find(id);
    }
    if (found == places_.end()) return std::nullopt;
    return found->second;
  }

  // The list was emptied or edited in place: it is taken in anew at the next question.
  void forget() {
    places_.clear();
    taken_ = 0;
  }

 private:
  template <class KeyOf>
  void takeIn(std::size_t size, KeyOf& keyOf) {
    for (; taken_ < size; ++taken_) places_.try_emplace(keyOf(taken_), taken_);
  }

  std::unordered_map<AcDbObjectId, std::size_t, ObjectIdHash> places_;
  std::size_t taken_ = 0;  // entries [0, taken_) are in places_
};

// Lets a record's entry points (RecordBase.h) run the class's private field list,
// `fileFields(walk, self)`: a class filed through a `Record` declares `RecordAccess` a friend.
#pragma once
#include <type_traits>

namespace rebar::filing {

struct RecordAccess {
  template <class Walk, class Self>
  static void fields(Walk& walk, Self& self) {
    std::remove_const_t<Self>::fileFields(walk, self);
  }
};

}  // namespace rebar::filing

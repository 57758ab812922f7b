// Whether objects are of a class or of one derived from it, as isKindOf answers, each class
// asked once and its answer remembered among the last few classes met: a drawing holds
// objects of a few classes, so a walk over all of them costs a comparison or two per object,
// not a walk up each one's classes.
#pragma once
#include <array>
#include <cstddef>

#include "db/AcDbObject.h"
#include "rx/AcRxClass.h"

namespace cadhost::db::file::detail {

class KindOfMemo {
 public:
  explicit KindOfMemo(const AcRxClass* kind) : kind_(kind) {}

  bool operator()(const AcDbObject& object) {
    const AcRxClass* cls = object.isA();
    for (std::size_t i = 0; i < used_; ++i) {
      if (classes_[i] == cls) return answers_[i];
    }
    const bool answer = kind_ != nullptr && cls != nullptr && cls->isDerivedFrom(kind_);
    // The oldest answer makes room once all are taken.
    const std::size_t slot = used_ < kRemembered ? used_++ : next_++ % kRemembered;
    classes_[slot] = cls;
    answers_[slot] = answer;
    return answer;
  }

 private:
  static constexpr std::size_t kRemembered = 8;
  const AcRxClass* kind_;
  std::array<const AcRxClass*, kRemembered> classes_{};
  std::array<bool, kRemembered> answers_{};
  std::size_t used_ = 0;
  std::size_t next_ = 0;
};

}  // namespace cadhost::db::file::detail

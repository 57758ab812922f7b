// Whether objects are of a class or of one derived from it, as isKindOf answers, the class
// asked once for each run of objects of one class: the objects of a drawing come in long runs
// of a few classes, so a walk over all of them costs a comparison per object, not a walk up
// each one's classes.
#pragma once
#include "db/AcDbObject.h"
#include "rx/AcRxClass.h"

namespace cadhost::db::file::detail {

class KindOfRuns {
 public:
  explicit KindOfRuns(const AcRxClass* kind) : kind_(kind) {}

  bool operator()(const AcDbObject& object) {
    const AcRxClass* cls = object.isA();
    if (!asked_ || cls != last_) {
      asked_ = true;
      last_ = cls;
      answer_ = kind_ != nullptr && cls != nullptr && cls->isDerivedFrom(kind_);
    }
    return answer_;
  }

 private:
  const AcRxClass* kind_;
  const AcRxClass* last_ = nullptr;
  bool asked_ = false;
  bool answer_ = false;
};

}  // namespace cadhost::db::file::detail

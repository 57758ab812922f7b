// CutClosedMeanwhile: a cut closes itself for the time its bar is edited or exploded (the
// bar's notices open the cut again) and opens itself again by its id in the mode given; the
// host hands back the same object, so the caller's pointer and its one close stay valid.
#pragma once
#include "db/AcDbObject.h"

class CutClosedMeanwhile {
 public:
  CutClosedMeanwhile(const AcDbObject& cut, AcDb::OpenMode reopenMode) : id_(cut.objectId()), mode_(reopenMode) {
    const_cast<AcDbObject&>(cut).close();
  }
  ~CutClosedMeanwhile() { reopen(); }
  // Opens the cut again now (once).
  void reopen() {
    if (reopened_) return;
    reopened_ = true;
    AcDbObject* object = nullptr;
    acdbOpenObject(object, id_, mode_);
  }
  CutClosedMeanwhile(const CutClosedMeanwhile&) = delete;
  CutClosedMeanwhile& operator=(const CutClosedMeanwhile&) = delete;

 private:
  AcDbObjectId id_;
  AcDb::OpenMode mode_;
  bool reopened_ = false;
};

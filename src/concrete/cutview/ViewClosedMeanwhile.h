// A cut view closed for the time a bar cut it calls into may open it, and opened again by its
// id in the mode it had. A view that is not in a database stays as it is.
#pragma once
#include "concrete/cutview/MoRcCutView.h"

namespace cut_view {

class ViewClosedMeanwhile {
 public:
  explicit ViewClosedMeanwhile(MoRcCutView& view)
      : id_(view.objectId()), mode_(view.isWriteEnabled() ? AcDb::kForWrite : AcDb::kForRead) {
    if (!id_.isNull()) view.close();
  }
  ~ViewClosedMeanwhile() {
    if (id_.isNull()) return;
    MoRcCutView* reopened = nullptr;
    acdbOpenObject(reopened, id_, mode_);
  }
  ViewClosedMeanwhile(const ViewClosedMeanwhile&) = delete;
  ViewClosedMeanwhile& operator=(const ViewClosedMeanwhile&) = delete;

 private:
  AcDbObjectId id_;
  AcDb::OpenMode mode_;
};

}  // namespace cut_view

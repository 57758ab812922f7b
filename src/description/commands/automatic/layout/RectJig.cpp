// The rectangle drag of the area pick.
#include "description/commands/automatic/layout/RectJig.h"

#include <memory>

#include "common/commands/VariableOff.h"

// DragRectangle fills the jig's fields and runs drag(), which calls sampler() until a point, a
// keyword or a cancel ends it. The accepted corner comes back through currentPoint_.
AcEdJig::DragStatus RectJig::sampler() {
  if (keywords_ != nullptr) setKeywordList(keywords_);
  setSpecialCursorType(kRectCursor);
  AcGePoint3d point;
  const DragStatus status = acquirePoint(point, basePoint_);
  if (status != kNormal) return status;
  if (point.isEqualTo(currentPoint_)) return kNoChange;
  currentPoint_ = point;
  return kNormal;
}

Adesk::Boolean RectJig::update() { return Adesk::kTrue; }

AcDbEntity* RectJig::entity() const { return entity_; }

int DragRectangle(RectJig& jig, const AcGePoint3d& firstCorner, AcGePoint3d& point, const ACHAR* prompt,
                  const ACHAR* keywords, int& keywordIndex) {
  jig.basePoint_ = firstCorner;
  jig.prompt_ = prompt;
  jig.keywords_ = keywords;
  jig.setDispPrompt(prompt);
  // The line stays owned here; entity_ only borrows it, so it must outlive drag() and the pointer
  // is cleared before returning.
  const auto line = std::make_unique<AcDbLine>(firstCorner, firstCorner);
  jig.entity_ = line.get();
  AcEdJig::DragStatus status = AcEdJig::kCancel;
  {
    const VariableOff orthoOff(L"ORTHOMODE");
    status = jig.drag();
  }
  jig.entity_ = nullptr;
  if (status == AcEdJig::kNormal) {
    point = jig.currentPoint_;
    return kRectanglePoint;
  }
  // A keyword status carries no point, so `point` is left as the caller had it.
  if (status >= AcEdJig::kKW1 && status < AcEdJig::kKW30) {
    keywordIndex = 0;
    return kRectangleKeyword;
  }
  return kRectangleNone;
}

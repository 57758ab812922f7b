// Drag frames and the record of drags.
#include "ed/jig/detail/DragFrames.h"

#include "db/AcDbEntity.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"

namespace cadhost::ed::jig {

namespace {
// Draws entities into a recording context as one drag frame and keeps a list of drag records. The
// id overload opens what it can, passes the pointers to the pointer overload and closes them
// afterwards. The records live in one function-local static list, created on first use, which the
// reader, the reset and the append share without a lock.
std::vector<DragRecord>& records() {
  static std::vector<DragRecord> list;
  return list;
}
}  // namespace

// The reference is to the live list, so a later add or clear shows through it and can invalidate
// iterators.
const std::vector<DragRecord>& dragRecords() { return records(); }
void clearDragRecords() { records().clear(); }

namespace detail {

void addDragRecord(DragRecord record) { records().push_back(std::move(record)); }

std::vector<cadhost::gi::RecordedPrimitive> drawFrame(const std::vector<const AcDbEntity*>& entities,
                                                      const AcGeMatrix3d& transform) {
  cadhost::gi::RecordingDraw drawing;
  drawing.setDragging(true);
  for (const AcDbEntity* entity : entities) {
    if (entity == nullptr) continue;
    auto* drawn = const_cast<AcDbEntity*>(entity);  // drawing does not change the entity
    drawing.beginEntity(entity);
    const bool moved = transform != AcGeMatrix3d::kIdentity;
    if (moved) drawing.worldDraw()->geometry().pushModelTransform(transform);
    // A false answer from worldDraw() means the graphics depend on the viewport, so viewportDraw()
    // follows only then, still under the pushed transform.
    if (!drawn->worldDraw(drawing.worldDraw())) drawn->viewportDraw(drawing.viewportDraw());
    if (moved) drawing.worldDraw()->geometry().popModelTransform();
  }
  return drawing.primitives();
}

std::vector<cadhost::gi::RecordedPrimitive> drawFrame(const AcDbObjectIdArray& ids, const AcGeMatrix3d& transform) {
  std::vector<const AcDbEntity*> open;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* entity = nullptr;
    // An id that fails to open is left out of the frame, and so is never closed below.
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) == Acad::eOk) open.push_back(entity);
  }
  std::vector<cadhost::gi::RecordedPrimitive> frame = drawFrame(open, transform);
  for (const AcDbEntity* entity : open) const_cast<AcDbEntity*>(entity)->close();
  return frame;
}

}  // namespace detail
}  // namespace cadhost::ed::jig

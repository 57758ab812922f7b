// The recording line of the grip and stretch tests.
#include "GripRecorder.h"

#include "ed/AcEdSelection.h"
#include "ed/EdHost.h"
#include "gi/AcGiCommonDraw.h"
#include "rx/AcRxClass.h"

namespace grip_recording {

ACRX_DEFINE_MEMBERS(GripRecorder);

std::vector<GripCall>& GripRecorder::calls() {
  static std::vector<GripCall> list;
  return list;
}

AcDbObjectIdArray& GripRecorder::refusing() {
  static AcDbObjectIdArray ids;
  return ids;
}

Acad::ErrorStatus& GripRecorder::refusal() {
  static Acad::ErrorStatus status = Acad::eNotApplicable;
  return status;
}

bool& GripRecorder::stretchThroughGrips() {
  static bool flag = false;
  return flag;
}

bool& GripRecorder::reopensInMove() {
  static bool flag = false;
  return flag;
}

void GripRecorder::reset() {
  calls().clear();
  refusing().removeAll();
  refusal() = Acad::eNotApplicable;
  stretchThroughGrips() = false;
  reopensInMove() = false;
}

void GripRecorder::registerClass() {
  if (acrxFindClass(L"GripRecorder") == nullptr) {
    newAcRxClass(L"GripRecorder", L"AcDbLine", 23, 0, 0, [] { return static_cast<AcRxObject*>(new GripRecorder); },
                 L"GRIPRECORDER", L"GripTests");
  }
}

GripRecorder::~GripRecorder() {
  if (!objectId().isNull()) return;
  GripCall call;
  call.operation = "deleted";
  call.object = this;
  calls().push_back(call);
}

GripCall& GripRecorder::record(const char* operation) const {
  GripCall call;
  call.operation = operation;
  call.object = this;
  call.id = objectId();
  call.inDatabase = database() != nullptr;
  call.owned = !ownerId().isNull();
  call.writeEnabled = isWriteEnabled();
  call.endBefore = endPoint();
  call.commandNames = cadhost::ed::commandNames();
  call.commandActive = cadhost::ed::commandActive();
  acedGetCurrentSelectionSet(call.selection);
  calls().push_back(call);
  return calls().back();
}

Acad::ErrorStatus GripRecorder::beforeMove(GripCall& call) {
  const AcDbObjectId id = objectId();
  if (id.isNull()) return Acad::eOk;
  if (reopensInMove()) {
    close();
    AcDbEntity* again = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbEntity(again, id, AcDb::kForWrite);
    call.sameAfterReopen = es == Acad::eOk && again == this;
    if (es != Acad::eOk) return es;
  }
  for (const AcDbObjectId& refused : refusing()) {
    if (refused == id) return refusal();
  }
  return Acad::eOk;
}

Adesk::Boolean GripRecorder::subWorldDraw(AcGiWorldDraw* draw) {
  record("draw").dragging = draw->isDragging();
  return AcDbLine::subWorldDraw(draw);
}

Acad::ErrorStatus GripRecorder::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                                 AcDbIntArray& geomIds) const {
  record("grips");
  return AcDbLine::subGetGripPoints(points, osnapModes, geomIds);
}

Acad::ErrorStatus GripRecorder::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  GripCall& call = record("grip");
  call.indices = indices;
  call.offset = offset;
  const size_t at = calls().size() - 1;
  if (const Acad::ErrorStatus es = beforeMove(calls()[at]); es != Acad::eOk) return es;
  return AcDbLine::subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus GripRecorder::subGetStretchPoints(AcGePoint3dArray& points) const {
  record("stretchPoints");
  if (stretchThroughGrips()) return Acad::eNotApplicable;
  return AcDbLine::subGetStretchPoints(points);
}

Acad::ErrorStatus GripRecorder::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  GripCall& call = record("stretch");
  call.indices = indices;
  call.offset = offset;
  const size_t at = calls().size() - 1;
  if (const Acad::ErrorStatus es = beforeMove(calls()[at]); es != Acad::eOk) return es;
  return AcDbLine::subMoveStretchPointsAt(indices, offset);
}

std::vector<GripCall> gripCallsOf(const std::string& operation, bool resident) {
  std::vector<GripCall> out;
  for (const GripCall& call : GripRecorder::calls()) {
    if (call.operation == operation && call.id.isNull() != resident) out.push_back(call);
  }
  return out;
}

}  // namespace grip_recording

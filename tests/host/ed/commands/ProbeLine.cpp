// The recording line of the command tests.
#include "ProbeLine.h"

#include "db/AcDbBlockTable.h"
#include "db/clone/AcDbIdMapping.h"
#include "ed/AcEdOutput.h"
#include "ed/AcEdSelection.h"
#include "ed/EdHost.h"
#include "rx/AcRxClass.h"

ACRX_DEFINE_MEMBERS(ProbeLine);

std::vector<ProbeCall>& ProbeLine::calls() {
  static std::vector<ProbeCall> list;
  return list;
}

bool& ProbeLine::stretchThroughGrips() {
  static bool flag = false;
  return flag;
}

bool& ProbeLine::explodeIntoHalves() {
  static bool flag = false;
  return flag;
}

bool& ProbeLine::emptyExtents() {
  static bool flag = false;
  return flag;
}

Acad::ErrorStatus ProbeLine::subGetGeomExtents(AcDbExtents& extents) const {
  if (emptyExtents()) return Acad::eOk;
  return AcDbLine::subGetGeomExtents(extents);
}

void ProbeLine::registerClass() {
  if (acrxFindClass(L"ProbeLine") == nullptr) {
    newAcRxClass(L"ProbeLine", L"AcDbLine", 23, 0, 0, [] { return static_cast<AcRxObject*>(new ProbeLine); },
                 L"PROBELINE", L"CommandTests");
  }
}

void ProbeLine::record(const char* operation) const {
  ProbeCall call;
  call.operation = operation;
  call.commandNames = cadhost::ed::commandNames();
  acedGetCurrentSelectionSet(call.selection);
  call.resident = !objectId().isNull();
  calls().push_back(call);
}

void ProbeLine::subList() const {
  AcDbLine::subList();
  record("list");
  acutPrintf(L"ProbeLine %s\n", objectId().handle().text().c_str());
}

Acad::ErrorStatus ProbeLine::subTransformBy(const AcGeMatrix3d& transform) {
  record("transform");
  return AcDbLine::subTransformBy(transform);
}

AcDbObjectId& ProbeLine::erasesAlong() {
  static AcDbObjectId id;
  return id;
}

AcDbObjectId& ProbeLine::clonesAlong() {
  static AcDbObjectId id;
  return id;
}

Acad::ErrorStatus ProbeLine::subErase(Adesk::Boolean erasing) {
  record(erasing ? "erase" : "unerase");
  if (erasing && !erasesAlong().isNull() && erasesAlong() != objectId()) {
    AcDbObject* along = nullptr;
    if (acdbOpenObject(along, erasesAlong(), AcDb::kForWrite) == Acad::eOk) {
      along->erase();
      along->close();
    }
  }
  return AcDbLine::subErase(erasing);
}

Acad::ErrorStatus ProbeLine::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                          Adesk::Boolean isPrimary) const {
  record("deepClone");
  const Acad::ErrorStatus status = AcDbLine::subDeepClone(owner, clone, idMap, isPrimary);
  if (status != Acad::eOk || clonesAlong().isNull() || clonesAlong() == objectId()) return status;
  AcDbIdPair pair(clonesAlong(), AcDbObjectId(), false);
  if (idMap.compute(pair)) return status;
  AcDbEntity* along = nullptr;
  if (acdbOpenAcDbEntity(along, clonesAlong(), AcDb::kForRead) == Acad::eOk) {
    AcDbObject* alongClone = nullptr;
    along->deepClone(owner, alongClone, idMap, isPrimary);
    if (alongClone != nullptr) alongClone->close();
    along->close();
  }
  return status;
}

Acad::ErrorStatus ProbeLine::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  record("grip");
  return AcDbLine::subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus ProbeLine::subGetStretchPoints(AcGePoint3dArray& points) const {
  if (stretchThroughGrips()) return Acad::eNotApplicable;
  return AcDbLine::subGetStretchPoints(points);
}

Acad::ErrorStatus ProbeLine::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  record("stretch");
  return AcDbLine::subMoveStretchPointsAt(indices, offset);
}

Acad::ErrorStatus ProbeLine::subExplode(AcDbVoidPtrArray& entities) const {
  record("explode");
  if (!explodeIntoHalves()) return AcDbLine::subExplode(entities);
  const AcGePoint3d middle = startPoint() + (endPoint() - startPoint()) * 0.5;
  auto* resident = new AcDbLine(startPoint(), middle);
  AcDbBlockTableRecord* owner = nullptr;
  if (acdbOpenObject(owner, ownerId(), AcDb::kForWrite) != Acad::eOk) {
    delete resident;
    return Acad::eInvalidOwnerObject;
  }
  AcDbObjectId residentId;
  const Acad::ErrorStatus es = owner->appendAcDbEntity(residentId, resident);
  owner->close();
  if (es != Acad::eOk) {
    delete resident;
    return es;
  }
  resident->close();
  entities.append(resident);
  entities.append(new AcDbLine(middle, endPoint()));
  return Acad::eOk;
}

std::vector<ProbeCall> callsOf(const std::string& operation) {
  std::vector<ProbeCall> out;
  for (const ProbeCall& call : ProbeLine::calls()) {
    if (call.operation == operation) out.push_back(call);
  }
  return out;
}

// MoRcOwner: registration, the private entities (conversion, copies) and what the owner does
// with them: transform, grips and stretch points, extents, explode, listing and erase.
#include "concrete/formwork/MoRcOwner.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "concrete/formwork/geometry/MoShArc.h"
#include "concrete/formwork/geometry/MoShCircle.h"
#include "concrete/formwork/geometry/MoShEllipse.h"
#include "concrete/formwork/geometry/MoShLine.h"
#include "concrete/formwork/geometry/MoShPolyline.h"
#include "common/database/OpenedObject.h"
#include "db/AcDbExtents.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/entities/AcDbArc.h"
#include "db/entities/AcDbCircle.h"
#include "db/entities/AcDbEllipse.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "db/entities/AcDbSpline.h"
#include "ed/AcEdOutput.h"
#include "rx/AcRxClass.h"

// Keeps a list of private curves and answers the platform's entity calls by passing them on to
// each curve in turn. Curves enter through appendEntity, which converts or copies a source entity,
// and they leave as copies made by writing and rereading them through a deep-clone filer. The
// owner holds the curves by raw pointer and deletes them in clearEntities. Grip and stretch
// queries record in gripOffsets_ where each curve's points begin, and the move calls use those
// offsets to turn the owner's indices into a curve's own. Both queries overwrite the same offsets,
// so the matching query has to be the last one run before a move.
ACRX_DEFINE_MEMBERS(MoRcOwner);

void MoRcOwner::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcOwner", [] {
    return newAcRxClass(L"MoRcOwner", L"MoRcEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcOwner::createObject, L"MORCOWNER", L"MoRcOwner");
  });
}

void MoRcOwner::rxUninit() { UnregisterClass<MoRcOwner>(); }

// Gives null instead of throwing when memory runs out, so callers of the class's create() have to
// test the result.
AcRxObject* MoRcOwner::createObject() { return new (std::nothrow) MoRcOwner(); }

MoRcOwner::MoRcOwner() = default;
MoRcOwner::~MoRcOwner() { clearEntities(); }

int MoRcOwner::queryFlag1(int) { return 1; }
int MoRcOwner::queryFlag2(int) { return 1; }

AcDbEntity* CopyThroughCloneFiler(const AcDbEntity* source) {
  if (source == nullptr || source->isA() == nullptr) return nullptr;
  AcDbEntity* copy = AcDbEntity::cast(source->isA()->create());
  if (copy == nullptr) return nullptr;
  AcDbDeepCloneFiler filer;
  // The comma expression rewinds after a successful write and before the read; without it the read
  // would start at the end of the data just written.
  if (source->dwgOut(&filer) != Acad::eOk || (filer.rewind(), copy->dwgIn(&filer)) != Acad::eOk) {
    delete copy;
    return nullptr;
  }
  return copy;
}

// Emptying the list after the deletes leaves no dangling pointers, so the owner can be refilled or
// cleared again.
void MoRcOwner::clearEntities() {
  for (AcDbEntity* entity : entities_) delete entity;
  entities_.removeAll();
}

void MoRcOwner::copyEntities(AcDbVoidPtrArray& out) const {
  for (const AcDbEntity* entity : entities_) {
    if (AcDbEntity* copy = CopyThroughCloneFiler(entity)) out.append(copy);
  }
}

Acad::ErrorStatus MoRcOwner::appendEntities(const AcDbObjectIdArray& ids, int eraseFlag) {
  if (objectId().isNull()) return Acad::eNotApplicable;
  for (const AcDbObjectId& id : ids) {
    OpenedObject<AcDbEntity> source(id, AcDb::kForRead);
    if (!source) continue;
    appendEntity(source.get());
    // The private copy is made first, while the source is open for read. A source that cannot be
    // upgraded to write stays in the drawing beside its copy.
    if (eraseFlag == 1 && source->upgradeOpen() == Acad::eOk) source->erase();
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwner::appendEntity(AcDbEntity* source) {
  assertWriteEnabled();
  AcDbEntity* entity = nullptr;
  if (const AcDbLine* line = AcDbLine::cast(source)) {
    entity = new MoShLine(*line);
  } else if (const AcDbArc* arc = AcDbArc::cast(source)) {
    entity = new MoShArc(*arc);
  } else if (const AcDbCircle* circle = AcDbCircle::cast(source)) {
    entity = new MoShCircle(*circle);
  } else if (const AcDbEllipse* ellipse = AcDbEllipse::cast(source)) {
    entity = new MoShEllipse(*ellipse);
  } else if (AcDbPolyline::cast(source) != nullptr) {
    auto* polyline = new MoShPolyline(/*converted=*/true);
    AcDbDeepCloneFiler filer;
    // Only the fields are carried over, because the target is a different class from the source;
    // the rewind puts the filer back at the first field for the read.
    source->dwgOutFields(&filer);
    filer.rewind();
    polyline->dwgInFields(&filer);
    entity = polyline;
  } else if (source != nullptr && source->isA() == AcDbSpline::desc()) {
    entity = CopyThroughCloneFiler(source);
  }
  if (entity != nullptr) entities_.append(entity);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwner::subClose() { return AcDbEntity::subClose(); }

Acad::ErrorStatus MoRcOwner::subErase(Adesk::Boolean erasing) {
  const Acad::ErrorStatus status = AcDbEntity::subErase(erasing);
  // Passing the flag on lets an unerase reach the private entities as well; the status returned is
  // that of the owner's own erase.
  for (AcDbEntity* entity : entities_) entity->erase(erasing);
  return status;
}

Acad::ErrorStatus MoRcOwner::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                          Adesk::Boolean isPrimary) const {
  return AcDbEntity::subDeepClone(owner, clone, idMap, isPrimary);
}

void MoRcOwner::subList() const {
  assertReadEnabled();
  AcDbEntity::subList();
  acutPrintf(L"\n\t\tNumber of entities %d\n", entities_.length());
  for (const AcDbEntity* entity : entities_) {
    acutPrintf(L"\n\t\t%s\n", entity->isA() != nullptr ? entity->isA()->name() : L"");
  }
  acutPrintf(L"\n");
}

Acad::ErrorStatus MoRcOwner::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  // The recorded grip offsets are indices, not positions, so a transform leaves them valid.
  for (AcDbEntity* entity : entities_) entity->transformBy(transform);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwner::subExplode(AcDbVoidPtrArray& entities) const {
  assertReadEnabled();
  for (const AcDbEntity* entity : entities_) {
    AcDbEntity* copy = CopyThroughCloneFiler(entity);
    if (copy == nullptr) continue;
    // A copy carries the visibility of its source, so a hidden private entity would otherwise
    // explode into a hidden one.
    copy->setVisibility(AcDb::kVisible, /*doSubents=*/true);
    entities.append(copy);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwner::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                              AcDbIntArray& geomIds) const {
  gripOffsets_.removeAll();
  // The caller's array may already hold points, so offsets count from its length on entry. If the
  // first entity adds 3 points and the second 5, the offsets are 0 and 3.
  const int start = points.length();
  for (const AcDbEntity* entity : entities_) {
    gripOffsets_.append(points.length() - start);
    entity->getGripPoints(points, osnapModes, geomIds);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwner::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  // Bounded by both lists, since entities appended after the last query have no offset yet.
  for (int i = 0; i < entities_.length() && i < gripOffsets_.length(); ++i) {
    AcDbIntArray own;
    for (const int index : indices) own.append(index - gripOffsets_[i]);
    entities_[i]->moveGripPointsAt(own, offset);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwner::subGetStretchPoints(AcGePoint3dArray& points) const {
  gripOffsets_.removeAll();
  const int start = points.length();
  for (const AcDbEntity* entity : entities_) {
    gripOffsets_.append(points.length() - start);
    entity->getStretchPoints(points);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwner::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  // The range of the last entity is taken from indices.last(), which needs at least one index.
  if (indices.isEmpty()) return Acad::eOk;
  for (int i = 0; i < entities_.length() && i < gripOffsets_.length(); ++i) {
    const int lower = gripOffsets_[i];
    // An entity's range ends where the next one starts; the last range ends just past the final
    // index, which relies on the indices being in ascending order. With offsets 0 and 3 and
    // indices 1 and 4, the first entity covers 0 to 2 and gets 1, the second covers 3 to 4 and
    // gets 4 - 3 = 1.
    const int upper = i + 1 < entities_.length() && i + 1 < gripOffsets_.length() ? gripOffsets_[i + 1]
                                                                                  : indices.last() + 1;
    AcDbIntArray own;
    for (const int index : indices) {
      if (index >= lower && index < upper) own.append(index - lower);
    }
    if (!own.isEmpty()) entities_[i]->moveStretchPointsAt(own, offset);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwner::subGetGeomExtents(AcDbExtents& extents) const {
  bool any = false;
  for (const AcDbEntity* entity : entities_) {
    AcDbExtents own;
    // An entity without extents is passed over, so it neither fails the call nor adds an unset
    // box.
    if (entity->getGeomExtents(own) != Acad::eOk) continue;
    extents.addExt(own);
    any = true;
  }
  // Gives the caller a valid box at the origin along with eOk when there is nothing to measure.
  if (!any) extents.addPoint(AcGePoint3d::kOrigin);
  return Acad::eOk;
}

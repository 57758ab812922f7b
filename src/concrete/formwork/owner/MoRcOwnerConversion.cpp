// MoRcOwner: picked platform entities become private entities; copies of the private ones.
//
// appendEntities / appendEntity: lines, arcs, circles, ellipses (and derived classes) become the family's entities,
// lightweight polylines MoShPolyline (sources cleared of their extended data, RemoveAllXData.h); an exact AcDbSpline
// is copied and left as it is; anything else adds nothing but is still erased with the erase flag. copyEntities
// hands out copies. GetRecordedSelection (RecordedSelection.h) reads the running command's selection. Layer locks of
// one layer sit in src/common/geometry/LayerLocks.h (UnlockLayer, LockLayer, UnlockEntityLayer).
#include "concrete/formwork/owner/MoRcOwner.h"
#include "concrete/formwork/owner/OwnerPrivateEntities.h"
#include "concrete/formwork/RemoveAllXData.h"
#include "concrete/geometry/MoShArc.h"
#include "concrete/geometry/MoShCircle.h"
#include "concrete/geometry/MoShEllipse.h"
#include "concrete/geometry/MoShLine.h"
#include "concrete/geometry/MoShPolyline.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/entities/AcDbEntities.h"

namespace {

// The source is changed (its extended data goes), so it is raised to write first; an open
// for write already held elsewhere counts as raised.
void clearSourceXData(AcDbEntity* source) {
  source->upgradeOpen();
  RemoveAllXData(source);
}

// The family's polyline filled with the platform polyline's fields (the converted flag tells
// it that the record lacks its own grip count).
std::unique_ptr<AcDbEntity> convertedPolyline(const AcDbPolyline& source) {
  auto polyline = std::make_unique<MoShPolyline>(/*converted=*/true);
  AcDbDeepCloneFiler filer;
  source.dwgOutFields(&filer);
  filer.seek(0, 0);
  if (polyline->dwgInFields(&filer) != Acad::eOk) return nullptr;
  return polyline;
}

std::unique_ptr<AcDbEntity> convertedEntity(AcDbEntity* source) {
  if (const AcDbLine* line = AcDbLine::cast(source); line != nullptr) {
    clearSourceXData(source);
    return std::make_unique<MoShLine>(*line);
  }
  if (const AcDbArc* arc = AcDbArc::cast(source); arc != nullptr) {
    clearSourceXData(source);
    return std::make_unique<MoShArc>(*arc);
  }
  if (const AcDbCircle* circle = AcDbCircle::cast(source); circle != nullptr) {
    clearSourceXData(source);
    return std::make_unique<MoShCircle>(*circle);
  }
  if (const AcDbEllipse* ellipse = AcDbEllipse::cast(source); ellipse != nullptr) {
    clearSourceXData(source);
    return std::make_unique<MoShEllipse>(*ellipse);
  }
  if (const AcDbPolyline* polyline = AcDbPolyline::cast(source); polyline != nullptr) {
    clearSourceXData(source);
    return convertedPolyline(*polyline);
  }
  if (source->isA() == AcDbSpline::desc()) return owner_entities::CopyEntity(*source);
  return nullptr;
}

// Every entry of the entity's reactor list goes, with the platform's removal.
void removeAllReactors(AcDbEntity* entity) {
  while (const AcDbVoidPtrArray* reactors = entity->reactors()) {
    if (reactors->isEmpty()) break;
    const AcDbObjectId reactor = acdbPersistentReactorObjectId(reactors->at(0));
    if (entity->removePersistentReactor(reactor) != Acad::eOk) break;
  }
}

}  // namespace

Acad::ErrorStatus MoRcOwner::appendEntities(const AcDbObjectIdArray& ids, bool eraseSources) {
  if (objectId().isNull()) return Acad::eNotApplicable;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* source = nullptr;
    if (acdbOpenAcDbEntity(source, id, AcDb::kForRead) != Acad::eOk) continue;
    appendEntity(source);
    if (eraseSources) {
      source->upgradeOpen();
      source->erase();
    }
    source->close();
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwner::appendEntity(AcDbEntity* source) {
  assertWriteEnabled();
  if (source == nullptr) return Acad::eOk;
  std::unique_ptr<AcDbEntity> entity = convertedEntity(source);
  if (entity == nullptr) return Acad::eOk;
  RemoveAllXData(entity.get());
  removeAllReactors(entity.get());
  entities_.push_back(std::move(entity));
  return Acad::eOk;
}

void MoRcOwner::copyEntities(AcDbVoidPtrArray& copies) const {
  for (const std::unique_ptr<AcDbEntity>& entity : entities_) {
    if (std::unique_ptr<AcDbEntity> copy = owner_entities::CopyEntity(*entity); copy != nullptr) {
      copies.append(copy.release());
    }
  }
}

// Entities: common properties and the public entry points of the entity protocol. Each
// entry point calls its sub-operation; the defaults draw nothing (answering true), list
// nothing, and answer eNotApplicable, or eInvalidExtents for the extents of nothing. The
// proxy graphics (saveAs) are the world drawing.
//
// - Graphics modified. AcDbEntity::recordGraphicsModified(true/false) sets or clears the mark in the open write
//   session (a read open records a violation and marks nothing; nothing else is marked modified and no undo snapshot
//   is taken); isModifiedGraphics answers it. It clears when the last write entry ends (close, cancel, the end of an
//   undo replay), as the platform clears it after redrawing at close; a session that ends marked is recorded in
//   DbHostChecks.h graphicsUpdates() (one entry each, cleared by resetHostChecks), so tests can see it after the
//   close.
//
// - Entity defaults: subWorldDraw answers true and draws nothing, subGetGeomExtents answers eInvalidExtents (30, the
//   extents of nothing), the other sub-operations eNotApplicable.
//
// - Trait setters are virtual, so that an entity with parts of its own passes a change on: setColorIndex, setColor
//   (a colour value kept as its index: RGB as the nearest ACI index, the foreground as 7, "none" refused; it goes
//   through setColorIndex), setLayer by id, setLinetype by id and by name (by name resolves the record and goes
//   through the form by id), setLinetypeScale, setLineWeight, setVisibility.
#include "db/AcDbEntity.h"
#include "db/detail/AcDbHostAccess.h"

#include <cmath>
#include <cstring>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTables.h"
#include "db/detail/FiledValues.h"
#include "gi/AcCmEntityColor.h"

ACRX_DEFINE_MEMBERS(AcDbEntity);

static_assert(sizeof(void*) != 8 || sizeof(AcDbEntity) == 80, "the part every entity carries: keep it at 80 bytes");

AcDbEntity::AcDbEntity() = default;
AcDbEntity::~AcDbEntity() = default;

namespace {

AcDbDatabase* databaseFor(const AcDbEntity* entity, AcDbDatabase* preferred = nullptr) {
  if (entity->database() != nullptr) return entity->database();
  if (preferred != nullptr) return preferred;
  return acdbHostApplicationServices()->workingDatabase();
}

}  // namespace

// ---- properties -------------------------------------------------------------------------

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 color, bool) {
  if (color > 256) return Acad::eInvalidInput;
  assertWriteEnabled();
  colorIndex_ = color;
  return Acad::eOk;
}

// Through the virtual index setter, so that a class that keeps parts of its own sees the
// change by either road.
Acad::ErrorStatus AcDbEntity::setColor(const AcCmEntityColor& color, bool doSubents) {
  if (color.colorMethod() == AcCmEntityColor::kNone) return Acad::eInvalidInput;
  return setColorIndex(color.colorIndex(), doSubents);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layer, bool, bool) {
  if (layer.isNull()) return Acad::eNullObjectId;
  assertWriteEnabled();
  layerId_ = layer;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* layerName, bool doSubents) {
  AcDbDatabase* db = databaseFor(this);
  if (db == nullptr) return Acad::eNotInDatabase;
  const AcDbObjectId layer = cadhost::db::detail::findSymbolRecord(db->layerTableId(), layerName);
  if (layer.isNull()) return Acad::eKeyNotFound;
  return setLayer(layer, doSubents);
}

ACHAR* AcDbEntity::layer() const {
  assertReadEnabled();
  if (layerId_.isNull()) return nullptr;
  const std::wstring name = cadhost::db::detail::symbolRecordName(layerId_);
  auto* copy = new ACHAR[name.size() + 1];
  std::wmemcpy(copy, name.c_str(), name.size() + 1);
  return copy;
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId linetype, bool) {
  if (linetype.isNull()) return Acad::eNullObjectId;
  assertWriteEnabled();
  linetypeId_ = linetype;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* linetypeName, bool doSubents) {
  AcDbDatabase* db = databaseFor(this);
  if (db == nullptr) return Acad::eNotInDatabase;
  const AcDbObjectId linetype = cadhost::db::detail::findSymbolRecord(db->linetypeTableId(), linetypeName);
  if (linetype.isNull()) return Acad::eKeyNotFound;
  return setLinetype(linetype, doSubents);
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double scale, bool) {
  if (!(scale > 0.0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  linetypeScale_ = scale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLineWeight(int weight, bool) {
  if (!cadhost::db::detail::isLineWeight(weight)) return Acad::eInvalidInput;
  assertWriteEnabled();
  lineWeight_ = static_cast<Adesk::Int16>(weight);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility visibility, bool) {
  if (visibility != AcDb::kVisible && visibility != AcDb::kInvisible) return Acad::eInvalidInput;
  assertWriteEnabled();
  visibility_ = static_cast<Adesk::UInt8>(visibility);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* source, bool doSubents) {
  if (source == nullptr) return Acad::eNullObjectPointer;
  source->assertReadEnabled();
  if (!source->layerId_.isNull()) setLayer(source->layerId_, doSubents);
  if (!source->linetypeId_.isNull()) setLinetype(source->linetypeId_, doSubents);
  setColorIndex(source->colorIndex_, doSubents);
  setLinetypeScale(source->linetypeScale_, doSubents);
  setLineWeight(source->lineWeight(), doSubents);
  setVisibility(source->visibility(), doSubents);
  return Acad::eOk;
}

// Sets the members directly: the defaults are not edits and must not run a derived class's
// checked setters.
void AcDbEntity::setDatabaseDefaults(AcDbDatabase* database) {
  AcDbDatabase* db = databaseFor(this, database);
  if (db == nullptr) return;
  assertWriteEnabled(/*autoUndo=*/false, /*recordModified=*/false);
  layerId_ = db->clayer();
  linetypeId_ = db->celtype();
  colorIndex_ = 256;
  linetypeScale_ = 1.0;
  lineWeight_ = -1;
}

// The platform's graphics-modified mark: the entity is redrawn when its write session ends.
// Needs a write open: without one a violation is recorded and nothing is marked. It marks
// nothing else modified and takes no undo snapshot. The mark clears when the last write open
// ends.
void AcDbEntity::recordGraphicsModified(bool setModified) {
  assertWriteEnabled(/*autoUndo=*/false, /*recordModified=*/false);
  if (isWriteEnabled()) AcDbHostAccess::setModifiedGraphics(this, setModified);
}

// ---- entry points -----------------------------------------------------------------------

Adesk::Boolean AcDbEntity::worldDraw(AcGiWorldDraw* draw) { return subWorldDraw(draw); }
void AcDbEntity::viewportDraw(AcGiViewportDraw* draw) { subViewportDraw(draw); }
void AcDbEntity::list() const { subList(); }

Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                             const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                             AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const {
  return subGetOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, snapPoints, geomIds);
}

namespace {

// Whether every entry of the matrix is a finite number.
bool finiteMatrix(const AcGeMatrix3d& transform) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      if (!std::isfinite(transform(row, column))) return false;
    }
  }
  return true;
}

}  // namespace

// A matrix holding NaN or infinity is refused before the entity changes (eInvalidInput): no
// entity can hold what it gives. Whether a finite matrix takes an entity beyond finite
// numbers the editor's transform commands check on the entity's extents before it changes and
// on its fields after (those left not finite are put back as they were), and the class's own
// transform may refuse what it computes beyond that.
Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d& transform) {
  if (!finiteMatrix(transform)) return Acad::eInvalidInput;
  return subTransformBy(transform);
}
Acad::ErrorStatus AcDbEntity::getTransformedCopy(const AcGeMatrix3d& transform, AcDbEntity*& copy) const {
  copy = nullptr;
  return subGetTransformedCopy(transform, copy);
}
Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray& entities) const { return subExplode(entities); }

Acad::ErrorStatus AcDbEntity::getGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                            AcDbIntArray& geomIds) const {
  return subGetGripPoints(points, osnapModes, geomIds);
}

Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  return subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus AcDbEntity::getStretchPoints(AcGePoint3dArray& points) const { return subGetStretchPoints(points); }

Acad::ErrorStatus AcDbEntity::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  return subMoveStretchPointsAt(indices, offset);
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents& extents) const { return subGetGeomExtents(extents); }

// Proxy graphics: by default the entity draws itself as for the display (a class that draws
// per viewport only gives nothing here).
void AcDbEntity::saveAs(AcGiWorldDraw* draw, AcDb::SaveType) {
  if (draw != nullptr) worldDraw(draw);
}

// ---- defaults ---------------------------------------------------------------------------

Adesk::Boolean AcDbEntity::subWorldDraw(AcGiWorldDraw*) { return Adesk::kTrue; }
void AcDbEntity::subViewportDraw(AcGiViewportDraw*) {}
void AcDbEntity::subList() const { assertReadEnabled(); }

Acad::ErrorStatus AcDbEntity::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray&,
                                                AcDbIntArray&) const {
  return Acad::eNotApplicable;
}
Acad::ErrorStatus AcDbEntity::subTransformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbEntity::subGetTransformedCopy(const AcGeMatrix3d& transform, AcDbEntity*& copy) const {
  copy = nullptr;
  AcRxObject* cloned = clone();
  AcDbEntity* made = AcDbEntity::cast(cloned);
  if (made == nullptr) {
    delete cloned;
    return Acad::eOutOfMemory;
  }
  if (const Acad::ErrorStatus status = made->transformBy(transform); status != Acad::eOk) {
    delete made;
    return status;
  }
  copy = made;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEntity::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbEntity::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const {
  return Acad::eNotApplicable;
}
Acad::ErrorStatus AcDbEntity::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotApplicable;
}
Acad::ErrorStatus AcDbEntity::subGetStretchPoints(AcGePoint3dArray&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbEntity::subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotApplicable;
}
Acad::ErrorStatus AcDbEntity::subGetGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                            Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
  return subIntersectWith(other, type, points, thisMarker, otherMarker);
}
Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                            AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                            Adesk::GsMarker otherMarker) const {
  return subIntersectWith(other, type, projPlane, points, thisMarker, otherMarker);
}
Acad::ErrorStatus AcDbEntity::getPlane(AcGePlane&, AcDb::Planarity&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbEntity::subIntersectWith(const AcDbEntity*, AcDb::Intersect, AcGePoint3dArray&, Adesk::GsMarker,
                                               Adesk::GsMarker) const {
  return Acad::eNotApplicable;
}
Acad::ErrorStatus AcDbEntity::subIntersectWith(const AcDbEntity*, AcDb::Intersect, const AcGePlane&, AcGePoint3dArray&,
                                               Adesk::GsMarker, Adesk::GsMarker) const {
  return Acad::eNotApplicable;
}

// MoRcCutView: the view's extents (its images, bar cuts, title and scale label; its origin
// when they give none) and the layer every view lies on.
//
// The extents (images, bar cuts, title and scale label that open; the first that gives extents replaces the box, 30
// and the origin alone when none does) and limitsLayerId ("CUTVIEWLIMITS", made red and not plotted when missing;
// the default and full constructors put the view on it).
#include <memory>

#include "common/database/OpenedObject.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewScale.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLayerTable.h"
#include "db/entities/AcDbText.h"

namespace {

constexpr const ACHAR* kLimitsLayer = L"CUTVIEWLIMITS";
constexpr Adesk::Int16 kLimitsLayerColour = 1;  // red

// Takes the extents of the entity `id` opened for read as `Entity` into the box: while nothing
// has given extents yet (`status` still 30) they replace the box and their status is kept;
// afterwards they are added. An entity that does not open is left out.
template <class Entity>
void TakeExtents(AcDbObjectId id, AcDbExtents& box, Acad::ErrorStatus& status) {
  OpenedObject<Entity> entity(id, AcDb::kForRead);
  if (!entity) return;
  if (status == Acad::eInvalidExtents) {
    status = entity->getGeomExtents(box);
    return;
  }
  AcDbExtents part;
  if (entity->getGeomExtents(part) == Acad::eOk) box.addExt(part);
}

}  // namespace

Acad::ErrorStatus MoRcCutView::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  Acad::ErrorStatus status = Acad::eInvalidExtents;
  extents = AcDbExtents();
  for (const AcDbObjectId& id : *imageIds_) TakeExtents<MoRcFormworkCut2d>(id, extents, status);
  for (const AcDbObjectId& id : *barCutIds_) TakeExtents<MoRcBarCut>(id, extents, status);
  TakeExtents<AcDbText>(titleTextId_, extents, status);
  TakeExtents<MoRcCutViewScale>(scaleTextId_, extents, status);
  if (extents.isEmpty()) extents.addPoint(viewOrigin_);
  return status;
}

Acad::ErrorStatus MoRcCutView::limitsLayerId(AcDbObjectId& layer) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  OpenedObject<AcDbLayerTable> table(database->layerTableId(), AcDb::kForWrite);
  if (!table) return table.status();
  if (table->getAt(kLimitsLayer, layer) == Acad::eOk) return Acad::eOk;
  auto record = std::make_unique<AcDbLayerTableRecord>();
  record->setName(kLimitsLayer);
  record->setIsFrozen(false);
  record->setIsOff(false);
  record->setVPDFLT(false);
  record->setIsLocked(false);
  record->setIsPlottable(false);
  record->setColorIndex(kLimitsLayerColour);
  if (const Acad::ErrorStatus status = table->add(layer, record.get()); status != Acad::eOk) return status;
  record.release()->close();
  return Acad::eOk;
}

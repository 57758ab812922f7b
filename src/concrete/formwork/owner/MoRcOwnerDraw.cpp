// MoRcOwner: drawing, listing, transforming, exploding and measuring through the private
// entities.
//
// Drawing per viewport only (world draw answers false): entity i under tag i, colour 0 drawn as 256, marker i + 1
// unless it is a polyline (which numbers its segments). A host marker decodes through the drawing context's traits
// to (entity index, its own marker); a marker above the last drawing's numbers gives entity 0 with marker 0.
#include "concrete/formwork/owner/MoRcOwner.h"
#include "concrete/formwork/owner/OwnerPrivateEntities.h"
#include "db/entities/AcDbPolyline.h"
#include "ed/AcEdOutput.h"
#include "gi/AcGiCommonDraw.h"
#include "rx/AcRxClass.h"

namespace {
// An entity's colour index 0 (by block) is drawn by layer.
constexpr Adesk::UInt16 kByBlock = 0;
constexpr Adesk::UInt16 kByLayer = 256;
}  // namespace

Adesk::Boolean MoRcOwner::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

void MoRcOwner::subViewportDraw(AcGiViewportDraw* draw) {
  drawContext_.setInner(draw);
  if (draw == nullptr) return;
  FQSubEntityTraits& traits = drawContext_.traits();
  for (std::size_t i = 0; i < entities_.size(); ++i) {
    AcDbEntity& entity = *entities_[i];
    traits.setCurrentTag(static_cast<int>(i));
    traits.setColor(entity.colorIndex() == kByBlock ? kByLayer : entity.colorIndex());
    traits.setLayer(entity.layerId());
    traits.setLineType(entity.linetypeId());
    traits.setLineTypeScale(entity.linetypeScale());
    traits.setLineWeight(static_cast<AcDb::LineWeight>(entity.lineWeight()));
    if (!entity.isKindOf(AcDbPolyline::desc())) traits.setSelectionMarker(static_cast<Adesk::GsMarker>(i + 1));
    entity.viewportDraw(&drawContext_);
  }
}

void MoRcOwner::saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) {
  for (const std::unique_ptr<AcDbEntity>& entity : entities_) {
    if (entity->worldDraw(draw) == Adesk::kFalse) entity->saveAs(draw, saveType);
  }
}

void MoRcOwner::subList() const {
  assertReadEnabled();
  AcDbEntity::subList();
  acutPrintf(L"\n\t\tNumber of entities %d\n", entityCount());
  for (const std::unique_ptr<AcDbEntity>& entity : entities_) {
    const AcRxClass* cls = entity->isA();
    acutPrintf(L"\n\t\t%s\n", cls != nullptr ? cls->name() : L"");
  }
  acutPrintf(L"\n");
}

Acad::ErrorStatus MoRcOwner::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  for (const std::unique_ptr<AcDbEntity>& entity : entities_) entity->transformBy(transform);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwner::subExplode(AcDbVoidPtrArray& entities) const {
  assertReadEnabled();
  for (const std::unique_ptr<AcDbEntity>& entity : entities_) {
    std::unique_ptr<AcDbEntity> copy = owner_entities::CopyEntity(*entity);
    if (copy == nullptr) continue;
    copy->setVisibility(AcDb::kVisible, /*doSubents=*/true);
    entities.append(copy.release());
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwner::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  bool any = false;
  for (const std::unique_ptr<AcDbEntity>& entity : entities_) {
    AcDbExtents part;
    if (entity->getGeomExtents(part) != Acad::eOk) continue;
    extents.addExt(part);
    any = true;
  }
  if (!any) extents.addPoint(AcGePoint3d::kOrigin);
  return Acad::eOk;
}

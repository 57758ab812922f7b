// MoRcFormworkCut2d: the drawn curves copied from the cut, their drawing, proxy graphics,
// extents, explode and the listing.
//
// Drawing per viewport only (world draw answers true only for proxy graphics): every draw copies the cut's outline
// curves through a deep-clone filer and carries them by origin + s (u X + v Y + w Z), s the scale vector's length;
// curve i under tag i, colour 0 as 256, marker i + 1 unless a polyline. A cut that does not open (erased, null, no
// formwork cut) draws nothing; the extents are then the world origin. Proxy graphics and extents are those of the
// curves copied anew as a draw copies them (a drag copy keeps the curves it was filed with).
#include <memory>

#include "common/database/OpenedObject.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "concrete/formwork/owner/OwnerPrivateEntities.h"
#include "concrete/geometry/GeometryFamily.h"
#include "concrete/geometry/MoShArc.h"
#include "concrete/geometry/MoShCircle.h"
#include "concrete/geometry/MoShEllipse.h"
#include "concrete/geometry/MoShLine.h"
#include "concrete/geometry/MoShPolyline.h"
#include "db/AcDbExtents.h"
#include "db/entities/AcDbPolyline.h"
#include "gi/AcGiCommonDraw.h"
#include "rx/AcRxClass.h"

namespace {

// A curve's colour index 0 (by block) is drawn by layer.
constexpr Adesk::UInt16 kByBlock = 0;
constexpr Adesk::UInt16 kByLayer = 256;

void TakeCurveTraits(AcGiSubEntityTraits& traits, const AcDbEntity& curve) {
  traits.setColor(curve.colorIndex() == kByBlock ? kByLayer : curve.colorIndex());
  traits.setLayer(curve.layerId());
  traits.setLineType(curve.linetypeId());
  traits.setLineTypeScale(curve.linetypeScale());
  traits.setLineWeight(static_cast<AcDb::LineWeight>(curve.lineWeight()));
}

// The product line's own curve classes, which explode themselves.
bool IsFamilyCurve(const AcDbEntity& curve) {
  for (const AcRxClass* cls : {MoShArc::desc(), MoShCircle::desc(), MoShEllipse::desc(), MoShLine::desc(),
                               MoShPoint::desc(), MoShPolyline::desc()}) {
    if (cls != nullptr && curve.isKindOf(cls)) return true;
  }
  return false;
}

}  // namespace

void MoRcFormworkCut2d::buildDrawnCurves() const {
  while (!drawn_.empty()) drawn_.pop_back();
  OpenedObject<AcDbObject> opened(cutId_, AcDb::kForRead);
  const MoRcFormworkCut* cut = MoRcFormworkCut::cast(opened.get());
  if (cut == nullptr) return;
  AcGePoint3d reference;
  AcGeVector3d xAxis, yAxis, zAxis;
  cut->getCoordinateSystem(reference, xAxis, yAxis, zAxis);
  const AcGeMatrix3d toImage = sectionToImage(reference, xAxis, yAxis, zAxis);
  const int count = cut->entityCount();
  for (int i = 0; i < count; ++i) {
    const AcDbEntity* outline = cut->entityAt(i);
    std::unique_ptr<AcDbEntity> curve = outline != nullptr ? owner_entities::CopyEntity(*outline) : nullptr;
    if (curve == nullptr) continue;
    curve->transformBy(toImage);
    drawn_.push_back(std::move(curve));
  }
}

void MoRcFormworkCut2d::refreshDrawnCurves() const {
  if (objectId().isNull() && !drawn_.empty()) return;
  buildDrawnCurves();
}

Adesk::Boolean MoRcFormworkCut2d::subWorldDraw(AcGiWorldDraw* draw) {
  const bool forProxy = draw != nullptr && draw->regenType() == kAcGiSaveWorldDrawForProxy;
  return forProxy ? Adesk::kTrue : Adesk::kFalse;
}

void MoRcFormworkCut2d::subViewportDraw(AcGiViewportDraw* draw) {
  if (draw == nullptr) return;
  if (objectId().isNull() && !drawn_.empty()) {
    // A drag copy shows the curves it was filed with.
    for (const std::unique_ptr<AcDbEntity>& curve : drawn_) {
      TakeCurveTraits(draw->subEntityTraits(), *curve);
      curve->viewportDraw(draw);
    }
    return;
  }
  drawContext_.setInner(draw);
  buildDrawnCurves();
  FQSubEntityTraits& traits = drawContext_.traits();
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    AcDbEntity& curve = *drawn_[i];
    traits.setCurrentTag(static_cast<int>(i));
    TakeCurveTraits(traits, curve);
    if (!curve.isKindOf(AcDbPolyline::desc())) traits.setSelectionMarker(static_cast<Adesk::GsMarker>(i + 1));
    curve.viewportDraw(&drawContext_);
  }
}

void MoRcFormworkCut2d::saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) {
  // The curves a draw copies now, not those of the last draw or save: the cut may have been
  // erased, moved or reshaped since, and a reader of the saved drawing draws what it gives.
  refreshDrawnCurves();
  for (const std::unique_ptr<AcDbEntity>& curve : drawn_) {
    if (curve->worldDraw(draw) == Adesk::kFalse) curve->saveAs(draw, saveType);
  }
}

Acad::ErrorStatus MoRcFormworkCut2d::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  refreshDrawnCurves();
  AcDbExtents curves;
  for (const std::unique_ptr<AcDbEntity>& curve : drawn_) {
    AcDbExtents own;
    if (curve->getGeomExtents(own) == Acad::eOk) curves.addExt(own);
  }
  if (curves.isEmpty()) curves.addPoint(AcGePoint3d::kOrigin);
  extents.addExt(curves);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut2d::subExplode(AcDbVoidPtrArray& entities) const {
  assertReadEnabled();
  for (const std::unique_ptr<AcDbEntity>& curve : drawn_) {
    AcDbVoidPtrArray exploded;
    if (IsFamilyCurve(*curve)) {
      curve->explode(exploded);
    } else if (std::unique_ptr<AcDbEntity> copy = owner_entities::CopyEntity(*curve); copy != nullptr) {
      exploded.append(copy.release());
    }
    for (void* made : exploded) {
      auto* entity = static_cast<AcDbEntity*>(made);
      entity->setVisibility(AcDb::kVisible, /*doSubents=*/true);
      entities.append(entity);
    }
  }
  return Acad::eOk;
}

void MoRcFormworkCut2d::subList() const {
  AcDbEntity::subList();
  OpenedObject<AcDbObject> opened(cutId_, AcDb::kForRead);
  if (const MoRcFormworkCut* cut = MoRcFormworkCut::cast(opened.get()); cut != nullptr) cut->list();
}

// MoRcBarRowCut: drawing. Each shown position with a matrix is drawn by its own single cut,
// with the position number as the marker base of its primitives; positions that land on the
// same place in the view are drawn once. The drawn points of all positions are the row's
// snap points.
//
// DrawRow and the world, viewport and proxy drawing. A short flags list is padded with its last entry; each shown
// position with a matrix is drawn by its cut with marker base position + 1, a position whose view image (shape and
// zone flags) equals the one drawn before is skipped; a dragged row cut without an id draws its first and last shown
// positions (the first only when not edge-on). The drawn points of all positions are the row's snap points. Nothing
// is drawn when the row is not computed.
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/draw/DrawTarget.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cuts/rowcut/RowCutPositions.h"

namespace {

// Whether the next cut's view image is the one drawn before: the same shape and the same zone
// flags vertex by vertex.
bool SameViewImage(const MoRcBarVertexArray& drawn, const MoRcBarVertexArray& next) {
  return drawn.isSameShape(next) != 0 && drawn.sameSecondFlags(next) != 0;
}

}  // namespace

Acad::ErrorStatus MoRcBarRowCut::drawRow(DrawTarget& target) {
  drawnPoints_.removeAll();
  drawnPointKinds_.removeAll();
  const int count = positionSystems_.length();
  if (!computed_ || count == 0) return Acad::eOk;
  PadPositionFlags(positionFlags_, count);

  // The image the host drags while a new or copied row cut is placed shows two positions.
  const bool dragImage = target.isDragging() && objectId().isNull();
  DraggedPositions dragged;
  if (dragImage) {
    dragged = ChooseDraggedPositions(positionSystems_, positionFlags_, edgeOn_ != 0);
    if (dragged.first < 0) return Acad::eOk;
  }

  OpenedObject<MoRcBarReference> placedBar(placedBarId_, AcDb::kForRead);
  if (!placedBar) return Acad::eOk;
  definitionId_ = placedBar->definitionId();
  OpenedObject<MoRcBarDefinition> definition(definitionId_, AcDb::kForRead);
  if (!definition) return Acad::eOk;
  const bool ring = MoRcBarDefinitionRing::cast(definition.get()) != nullptr;

  std::unique_ptr<MoRcBarCut> drawn;
  for (int i = 0; i < count; ++i) {
    if (positionSystems_.at(i) == nullptr || !IsPositionShown(positionFlags_, i)) continue;
    if (dragImage && i != dragged.first && i != dragged.last) continue;
    std::unique_ptr<MoRcBarCut> cut = makePositionCut(i, ring);
    if (cut == nullptr) continue;
    cut->drawnWidth_ = drawnWidth_;
    if (dragTransform_ != nullptr) cut->transformDrawnGeometry(*dragTransform_);
    cut->setShown(shown_);
    if (drawn != nullptr && SameViewImage(*drawn->viewVertices_, *cut->viewVertices_)) continue;
    cut->draw(target, i + 1);
    drawnPoints_.append(cut->drawnPoints_);
    drawnPointKinds_.append(cut->drawnPointKinds_);
    drawn = std::move(cut);
  }
  return Acad::eOk;
}

Adesk::Boolean MoRcBarRowCut::subWorldDraw(AcGiWorldDraw* draw) {
  if (drawKeptPictures(draw)) return Adesk::kTrue;
  DrawTarget target(draw);
  target.setNoVertexDots(false);
  drawRow(target);
  return Adesk::kTrue;
}

void MoRcBarRowCut::subViewportDraw(AcGiViewportDraw* draw) {
  if (!keptPictures().empty()) return;  // (drawn by the world draw)
  DrawTarget target(draw);
  drawRow(target);
}

void MoRcBarRowCut::saveAs(AcGiWorldDraw* draw, AcDb::SaveType) {
  recomputeForRecord();  // as the bar cut's: what the record it writes holds
  if (drawKeptPictures(draw)) return;
  DrawTarget target(draw);
  drawRow(target);
}

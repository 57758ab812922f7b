// MoShBarRowDimension: its drawing. Everything the dimension shows is drawn anew from its
// record each time: after checking that its cuts are still there (a dimension that lost them
// erases itself), bringing its geometry up to date and laying out its texts, it draws the
// texts, the dimension line, the marks and the extension lines. An explode draws the same into
// new entities, followed by the exploded pieces of its row descriptions.
#include <vector>

#include "common/commands/CommandContext.h"
#include "common/errors/Messages.h"
#include "common/explode/FQExplodeDraw.h"
#include "common/database/OpenForReadOrNotify.h"
#include "description/dimension/texts/DimensionLineTexts.h"
#include "description/dimension/drawing/DimensionStraightLine.h"
#include "description/dimension/drawing/ExtensionLines.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

namespace {

const AcGeVector3d kUp(0.0, 0.0, 1.0);

void SetColour(AcGiCommonDraw& draw, Adesk::Int32 colour) {
  draw.subEntityTraits().setColor(static_cast<Adesk::UInt16>(colour & 0xFFFF));
}

template <class T>
T EntryOr(const AcArray<T>& list, int index, T otherwise) {
  return index >= 0 && index < list.length() ? list[index] : otherwise;
}

}  // namespace

Adesk::Boolean MoShBarRowDimension::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  commonDraw(draw, false);
  return Adesk::kTrue;
}

void MoShBarRowDimension::subViewportDraw(AcGiViewportDraw*) {}


void MoShBarRowDimension::commonDraw(AcGiCommonDraw* draw, bool exploding) {
  try {
    const AcDbObjectId layer = exploding ? layerId() : AcDbObjectId();
    if (!objectId().isNull()) {
      bool invalid = false;
      if (validateLinks(invalid) != Acad::eOk) {
        if (invalid && draw->regenType() != kAcGiSaveWorldDrawForProxy) eraseWhileDrawn();
        return;
      }
    }
    if (!readyToDraw(draw->isDragging() != 0)) return;
    refreshBarAxis();
    ExtLineGeometry geometry;
    computeLineGeometry(geometry, /*fullCircle=*/true);
    // While a copy, mirror or array runs, a dimension without folded schemes leaves the cuts
    // as they are: the copies gather their own.
    if (!CommandContext::Running().copies() || !links_.schemeIds.isEmpty()) updateIdenticalCuts();
    AcArray<Adesk::Int32> runs;
    AcGeDoubleArray spacings;
    collectRuns(runs, &spacings, /*addAddedPositions=*/true, /*addShownPositions=*/false);
    layoutTexts(runs, geometry.starts, geometry.toLines, geometry.arc);
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setSelectionMarker(1);
    if (!layer.isNull()) traits.setLayer(layer);
    if (!runs_.isRow && caches_.firstCutViewKind == 2) {
      drawLyingTexts(draw);
      drawLyingMarks(draw);
      drawLyingLines(draw);
    } else {
      drawTexts(draw, geometry.starts, geometry.toLines);
      drawDimensionLine(draw, geometry.starts, geometry.toLines);
      drawMarksAndExtLines(draw, geometry);
    }
  } catch (...) {
    ShowErrorText(L"Exception in MoShBarRowDimension::commonDraw");
  }
}

void MoShBarRowDimension::eraseWhileDrawn() {
  // The draw holds the dimension for read: it is upgraded for the erase (already open for
  // write counts too) and put back as it was.
  const Acad::ErrorStatus upgraded = upgradeOpen();
  if (upgraded != Acad::eOk && upgraded != Acad::eWasOpenForWrite) return;
  erase(Adesk::kTrue);
  if (upgraded == Acad::eOk) downgradeOpen();
}

bool MoShBarRowDimension::readyToDraw(bool dragging) {
  if (lineGeometry_.segmentVectors.isEmpty()) return false;
  if (prepareGeometry() != Acad::eOk) return false;
  return dragging || update(false);
}

void MoShBarRowDimension::drawTexts(AcGiCommonDraw* draw, const AcGePoint3dArray& starts,
                                    const AcGeVector3dArray& toLines) {
  if (!hasText()) return;
  AcGeVector3d offset;
  AcGeVector3d beyond;
  AcGeVector3d half;
  textOffsetVectors(offset, &beyond, &half);
  const AcGeVector3d defaultDirection = AcGeVector3d::kXAxis.rotatedBy(textLayout_.angle, kUp);
  SetColour(*draw, style_.colours.texts);
  if (starts.isEmpty() || toLines.isEmpty()) return;
  const bool arcLayout = isArcLayout();
  const AcGePoint3d base = arcLayout ? starts[0] : starts[0] + toLines[0];
  AcGeVector3d extra;
  for (int i = 0; i < textLayout_.rows.count(); ++i) {
    const DescString& row = textLayout_.rows.at(i);
    const AcGeVector3d direction = runs_.uniformBars ? AcGeVector3d::kXAxis.rotatedBy(row.angle(), kUp) : defaultDirection;
    if (!(runs_.uniformBars && arcLayout)) extra = EntryOr(textLayout_.extraOffsets, i, AcGeVector3d());
    const AcGeVector3d placed = EntryOr(textLayout_.positions, i, AcGeVector3d());
    AcGePoint3d position;
    if (style_.textAbove) {
      position = base + (EntryOr(textLayout_.sides, i, 0) == 1 ? beyond : offset) + placed + extra;
    } else {
      position = base + half + placed;
    }
    if (row.text() != nullptr) {
      draw->rawGeometry()->text(position, kUp, direction, row.text(), -1, Adesk::kFalse, textLayout_.drawingStyle);
    }
  }
}

void MoShBarRowDimension::drawDimensionLine(AcGiCommonDraw* draw, const AcGePoint3dArray& starts,
                                            const AcGeVector3dArray& toLines) {
  if (isArcLayout()) {
    drawArcLine(draw, starts, toLines);
  } else {
    drawStraightLine(draw, starts, toLines);
  }
}

void MoShBarRowDimension::drawStraightLine(AcGiCommonDraw* draw, const AcGePoint3dArray& starts,
                                           const AcGeVector3dArray& toLines) {
  if (starts.isEmpty() || toLines.isEmpty()) return;
  DimensionStraightLine line;
  line.firstPoint = starts[0] + toLines[0];
  line.segments.assign(lineGeometry_.segmentVectors.begin(), lineGeometry_.segmentVectors.end());
  line.uniformBars = runs_.uniformBars;
  line.barAxis = lineGeometry_.barAxis;
  line.textAbove = style_.textAbove;
  line.rangeBroken = caches_.rangeBroken != 0;
  line.positionPoints.assign(caches_.positionPoints.begin(), caches_.positionPoints.end());
  line.textVectors.assign(textLayout_.positions.begin(), textLayout_.positions.end());
  line.textDirections.assign(textLayout_.alongLine.begin(), textLayout_.alongLine.end());
  line.colour = style_.colours.line;
  DrawStraightDimensionLine(*draw, line);
}

void MoShBarRowDimension::drawLineAroundTexts(AcGiCommonDraw* draw, const AcGePoint3d& from, const AcGePoint3d& to,
                                              const AcGePoint3d& firstPoint) {
  const std::vector<AcGeVector3d> vectors(textLayout_.positions.begin(), textLayout_.positions.end());
  const std::vector<AcGeVector3d> directions(textLayout_.alongLine.begin(), textLayout_.alongLine.end());
  for (const LinePiece& piece : LinePiecesAroundTexts(from, to, firstPoint, vectors, directions)) {
    const AcGePoint3d ends[2] = {piece.from, piece.to};
    draw->rawGeometry()->polyline(2, ends);
  }
}

void MoShBarRowDimension::drawArcLine(AcGiCommonDraw* draw, const AcGePoint3dArray& starts,
                                      const AcGeVector3dArray& toLines) {
  // No colour of its own: the arc takes the one in force after the texts.
  if (starts.isEmpty() || toLines.isEmpty()) return;
  const AcGePoint3d first = starts[0] + toLines[0];
  const AcGePoint3d last = starts.last() + toLines.last();
  draw->rawGeometry()->circularArc(first, caches_.arcMiddle, last, kAcGiArcSimple);
}

Acad::ErrorStatus MoShBarRowDimension::subExplode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  try {
    FQExplodeDraw explodeDraw(entitySet);
    const_cast<MoShBarRowDimension*>(this)->commonDraw(&explodeDraw, true);
    for (const AcDbObjectId& id : links_.descriptionIds) {
      // A description open for write or for undo elsewhere is exploded as it is held.
      ReadOrNotifyOpened<AcDbEntity> description(id);
      if (description) description->explode(entitySet);
    }
  } catch (...) {
    ShowErrorText(L"Exception in MoShBarRowDimension::explode");
  }
  return Acad::eOk;
}

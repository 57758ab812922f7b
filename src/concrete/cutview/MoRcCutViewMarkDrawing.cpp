// MoRcCutViewMark: the drawing (cut line, view-direction arrows, texts, the preview outline of a
// mark not in a drawing yet) through a draw target, the proxy graphics, explode and snaps.
#include <array>
#include <cmath>
#include <numbers>

#include "concrete/bar/draw/DrawTarget.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "db/AcDbDatabase.h"
#include "db/TextStyleRecords.h"
#include "db/entities/AcDbPolyline.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiTextStyle.h"

namespace {

// Draws a section mark through one method, draw(), which sends the same geometry to whatever
// target the caller wraps: a viewport, the graphics of a save or the entity array of an explode.
// draw() fixes the order of arrows, texts, preview outline and cut line. The target's traits are
// shared between these steps, so the arrows, the outline and the cut line each set their own
// linetype first. Arrow shapes are built in a local frame and carried to both line ends by
// matrices. The snaps use the same endPieceVector() as the cut line, so the points they offer lie
// on the pieces drawn.
constexpr double kPi = std::numbers::pi;

// The colour of the preview outline.
constexpr Adesk::UInt16 kPreviewColour = 2;

// The z is dropped because a lightweight polyline keeps 2D vertices; no elevation is set on it
// here, so the cut line is drawn at height 0 whatever z the mark's points have.
AcGePoint2d Flat(const AcGePoint3d& point) { return AcGePoint2d(point.x, point.y); }

// A lightweight polyline from `from` to `to` in the XY plane.
void TwoPointLine(AcDbPolyline& line, const AcGePoint3d& from, const AcGePoint3d& to) {
  line.addVertexAt(0, Flat(from));
  line.addVertexAt(1, Flat(to));
}

// The shape of one arrow kind in the arrow's own frame: three head points drawn as an open
// polyline or as a polygon of a fill type, and a shaft when it has one.
struct ArrowShape {
  std::array<AcGePoint3d, 3> head;
  bool polygon = false;
  AcGiFillType fill = kAcGiFillNever;
  bool shaft = false;
  // Meaningful only when shaft is true; drawArrows does not read them otherwise.
  std::array<AcGePoint3d, 2> shaftPoints;
};

// b is the arrow size and w half the width of the cut line. Kinds 2 and 4 to 8 lie at negative y
// with their tip at -w, so they touch the edge of a wide line and not its axis; kinds 1 and 3
// start on the axis and point to y = b. With b = 6 and w = 0.5, s is 1, t is 2, and kind 2 runs
// from y = -6.5 to its tip at -0.5.
ArrowShape ShapeOfKind(Adesk::Int32 kind, double b, double w) {
  const double s = b / 6.0;
  const double t = b / 3.0;
  // Half the base of an equilateral triangle of height b / 3.
  const double q = std::sqrt(4.0 * b * b / 27.0) / 2.0;
  ArrowShape shape;
  const auto triangle = [&](AcGiFillType fill) {
    // For b = 6 the base corners lie at x = -1.155 and 1.155 and the height is 2, so all three
    // sides measure about 2.309.
    shape.head = {AcGePoint3d(-q, -t - w, 0), AcGePoint3d(0, -w, 0), AcGePoint3d(q, -t - w, 0)};
    shape.polygon = true;
    shape.fill = fill;
  };
  switch (kind) {
    case 0: shape.head = {AcGePoint3d(-s, -s - w, 0), AcGePoint3d(0, b + w, 0), AcGePoint3d(s, -s - w, 0)}; break;
    case 1:
      shape.head = {AcGePoint3d(-s, b - t, 0), AcGePoint3d(0, b, 0), AcGePoint3d(s, b - t, 0)};
      shape.shaft = true;
      shape.shaftPoints = {AcGePoint3d(0, b, 0), AcGePoint3d(0, 0, 0)};
      break;
    case 2:
      shape.head = {AcGePoint3d(-s, -t - w, 0), AcGePoint3d(0, -w, 0), AcGePoint3d(s, -t - w, 0)};
      shape.shaft = true;
      shape.shaftPoints = {AcGePoint3d(0, -b - w, 0), AcGePoint3d(0, -w, 0)};
      break;
    // A one-sided head: the polyline goes from the single barb to the tip and back to the axis, so
    // it draws the shaft too and the shaft flag stays false. Kind 4 does the same behind the line.
    case 3: shape.head = {AcGePoint3d(-s, b - t, 0), AcGePoint3d(0, b, 0), AcGePoint3d(0, 0, 0)}; break;
    case 4: shape.head = {AcGePoint3d(-s, -t - w, 0), AcGePoint3d(0, -w, 0), AcGePoint3d(0, -b - w, 0)}; break;
    case 5: triangle(kAcGiFillAlways); break;
    case 6: triangle(kAcGiFillNever); break;
    case 7:
    case 8:
      triangle(kind == 7 ? kAcGiFillAlways : kAcGiFillNever);
      shape.shaft = true;
      // The shaft ends at the base of the triangle, so that it does not show inside the unfilled
      // head of kind 8.
      shape.shaftPoints = {AcGePoint3d(0, -b - w, 0), AcGePoint3d(0, -t - w, 0)};
      break;
    default:
      // An unknown kind: all three points at the anchor, nothing visible.
      shape.head = {AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin};
      break;
  }
  return shape;
}

}  // namespace

// ---- drawing ----

void MoRcCutViewMark::draw(DrawTarget& target) const {
  if (shown_ == 0) return;
  // Markers are handed out without gaps: with arrows and texts shown the cut line gets 3, with
  // both hidden it gets 1. A part's number therefore depends on the display flags.
  Adesk::GsMarker marker = 1;
  if (showArrows_ != 0) {
    target.setSelectionMarker(marker++);
    drawArrows(target);
  }
  if (showTexts_ != 0) {
    target.setSelectionMarker(marker++);
    drawTexts(target);
  }
  // Only a mark without an object id gets the outline. It is drawn before the next marker is set,
  // so it falls under the marker of the part before it.
  if (objectId().isNull()) drawPreviewLine(target);
  target.setSelectionMarker(marker);
  drawCutLine(target);
}

void MoRcCutViewMark::drawCutLine(DrawTarget& target) const {
  AcGiSubEntityTraits& traits = target.subEntityTraits();
  traits.setLineType(linetypeId_);
  traits.setFillType(kAcGiFillAlways);
  const auto drawPiece = [&](const AcGePoint3d& from, const AcGePoint3d& to) {
    AcDbPolyline line;
    TwoPointLine(line, from, to);
    line.setNormal(AcGeVector3d::kZAxis);
    line.setConstantWidth(lineWidth_);
    line.setLinetypeScale(linetypeScale_);
    target.pline(line, 0, 1);
  };
  if (wholeLine_ != 0) {
    drawPiece(startPoint_, endPoint_);
    return;
  }
  // With a line from x = 0 to 100 and end pieces of 10, the strokes cover 0 to 10 and 90 to 100.
  const AcGeVector3d piece = endPieceVector();
  drawPiece(startPoint_, startPoint_ + piece);
  drawPiece(endPoint_ - piece, endPoint_);
}

void MoRcCutViewMark::drawPreviewLine(DrawTarget& target) const {
  AcGiSubEntityTraits& traits = target.subEntityTraits();
  traits.setLineType(continuousLinetypeId_);
  traits.setColor(kPreviewColour);
  // Three sides of the area in view; the fourth side is the cut line, which draw() adds
  // afterwards.
  const AcGePoint3d outline[4] = {startPoint_, startPoint_ + viewDirection_, endPoint_ + viewDirection_, endPoint_};
  target.polyline(4, outline);
}

void MoRcCutViewMark::drawArrows(DrawTarget& target) const {
  const double b = arrowSize_;
  const double w = lineWidth_ / 2.0;
  const AcGeVector3d n = lineDirection_.isZeroLength() ? AcGeVector3d() : lineDirection_.normal();
  target.subEntityTraits().setLineType(continuousLinetypeId_);

  // The anchors sit half an arrow size inside the line ends: for a line from x = 0 to 100 and size
  // 6, at 3 and 97.
  const AcGePoint3d startAnchor = startPoint_ + n * (b / 2.0);
  const AcGePoint3d endAnchor = endPoint_ - n * (b / 2.0);
  // The arrow's frame: its x along the cut line, its y to the side the view looks at.
  AcGeMatrix3d along;
  // A cut line along +X is 90 degrees from the Y axis and gives no turn; one along (1, 1) is 45
  // degrees from it and gives a turn of 45.
  along.setToRotation(kPi / 2.0 - lineDirection_.angleTo(AcGeVector3d::kYAxis), AcGeVector3d::kZAxis);
  AcGeMatrix3d side;
  // For a cut line along +X, a view direction of +Y gives a cross product along +Z and the shape
  // stays; -Y gives -Z, and the half turn about x sends the arrow's y to the other side.
  if (!lineDirection_.crossProduct(viewDirection_).isCodirectionalTo(AcGeVector3d::kZAxis)) {
    side.setToRotation(kPi, AcGeVector3d::kXAxis);
  }
  AcGeMatrix3d mirrored;
  // A half turn about y swaps left and right only, so the single barb of kinds 3 and 4 faces
  // outward at both ends.
  mirrored.setToRotation(kPi, AcGeVector3d::kYAxis);
  AcGeMatrix3d toStart;
  toStart.setToTranslation(startAnchor.asVector());
  AcGeMatrix3d toEnd;
  toEnd.setToTranslation(endAnchor.asVector());
  // The matrices apply from right to left: mirror and side act in the arrow's own frame, and the
  // move to the anchor must come last or the turns would swing the anchor about the origin.
  const AcGeMatrix3d atStart = toStart * along * side;
  const AcGeMatrix3d atEnd = toEnd * along * side * mirrored;

  const ArrowShape shape = ShapeOfKind(arrowKind_, b, w);
  for (const AcGeMatrix3d* end : {&atStart, &atEnd}) {
    AcGePoint3d head[3];
    for (int i = 0; i < 3; ++i) head[i] = *end * shape.head[static_cast<std::size_t>(i)];
    if (shape.polygon) {
      target.subEntityTraits().setFillType(shape.fill);
      target.polygon(3, head);
    } else {
      target.polyline(3, head);
    }
  }
  if (!shape.shaft) return;
  for (const AcGeMatrix3d* end : {&atStart, &atEnd}) {
    const AcGePoint3d shaft[2] = {*end * shape.shaftPoints[0], *end * shape.shaftPoints[1]};
    target.polyline(2, shaft);
  }
}

void MoRcCutViewMark::drawTexts(DrawTarget& target) const {
  // The style of the mark's own drawing (the working drawing for a mark not in one), so that a
  // drawing saved while another is the working one keeps its texts' style.
  AcDbDatabase* database = this->database() != nullptr ? this->database()
                                                        : acdbHostApplicationServices()->workingDatabase();
  AcGiTextStyle style(database);
  fromAcDbTextStyle(style, textStyleName_.c_str());
  // Set after the style is loaded, so that the mark's own height and width factor replace those of
  // the style record.
  style.setTextSize(textHeight_);
  style.setXScale(textWidthFactor_);
  AcDbObjectId styleId;
  if (TextStyleIdByName(styleId, textStyleName_.c_str(), database) != Acad::eOk) styleId = AcDbObjectId::kNull;
  for (const AcGePoint3d* position : {&startTextPosition_, &endTextPosition_}) {
    target.text(*position, AcGeVector3d::kZAxis, textDirection_, text_.c_str(), -1, Adesk::kFalse, style, styleId);
  }
}

// Returning false makes the host call the viewport draw, where the mark is really drawn.
Adesk::Boolean MoRcCutViewMark::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

void MoRcCutViewMark::subViewportDraw(AcGiViewportDraw* draw) {
  DrawTarget target(draw);
  this->draw(target);
}

void MoRcCutViewMark::saveAs(AcGiWorldDraw* draw, AcDb::SaveType) {
  DrawTarget target(draw);
  this->draw(target);
}

// The traits are seeded with the mark's own because draw() sets only some of them. A hidden mark
// returns eOk with nothing added.
Acad::ErrorStatus MoRcCutViewMark::subExplode(AcDbVoidPtrArray& entities) const {
  DrawTarget target(entities);
  AcGiSubEntityTraits& traits = target.subEntityTraits();
  traits.setColor(colorIndex());
  traits.setLayer(layerId());
  traits.setLineType(linetypeId());
  traits.setLineTypeScale(linetypeScale());
  traits.setLineWeight(static_cast<AcDb::LineWeight>(lineWeight()));
  draw(target);
  return Acad::eOk;
}

// ---- snaps and extents ----

Acad::ErrorStatus MoRcCutViewMark::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker,
                                                     const AcGePoint3d& pickPoint, const AcGePoint3d&,
                                                     const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                                     AcDbIntArray&) const {
  // Other snap modes are not an error: they return eOk and add no point.
  if (mode != AcDb::kOsModeEnd && mode != AcDb::kOsModeMid) return Acad::eOk;
  if (wholeLine_ != 0) {
    if (mode == AcDb::kOsModeEnd) {
      snapPoints.append(pickPoint.distanceTo(startPoint_) < pickPoint.distanceTo(endPoint_) ? startPoint_
                                                                                            : endPoint_);
    } else {
      snapPoints.append(startPoint_ + (endPoint_ - startPoint_) / 2.0);
    }
    return Acad::eOk;
  }
  const AcGeVector3d piece = endPieceVector();
  const AcGePoint3d pStart = startPoint_;
  const AcGePoint3d pEnd = startPoint_ + piece;
  const AcGePoint3d qStart = endPoint_ - piece;
  const AcGePoint3d qEnd = endPoint_;
  if (mode == AcDb::kOsModeEnd) {
    const double d1 = pickPoint.distanceTo(pStart);
    const double d2 = pickPoint.distanceTo(pEnd);
    const double d3 = pickPoint.distanceTo(qStart);
    const double d4 = pickPoint.distanceTo(qEnd);
    // A piece end is taken here only when it is strictly nearer to the pick than the other three.
    if (d2 > d1 && d1 < d3 && d4 > d1) {
      snapPoints.append(pStart);
    } else if (d2 < d1 && d2 < d3 && d4 > d2) {
      snapPoints.append(pEnd);
    } else if (d1 > d3 && d2 > d3 && d4 > d3) {
      snapPoints.append(qStart);
    } else {
      snapPoints.append(qEnd);
    }
    return Acad::eOk;
  }
  const AcGePoint3d pMiddle = pStart + piece / 2.0;
  const AcGePoint3d qMiddle = qStart + piece / 2.0;
  snapPoints.append(pickPoint.distanceTo(qMiddle) > pickPoint.distanceTo(pMiddle) ? pMiddle : qMiddle);
  return Acad::eOk;
}

// The mark reports no extents, so callers cannot rely on getting a box from it.
Acad::ErrorStatus MoRcCutViewMark::subGetGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }

AcGeVector3d MoRcCutViewMark::endPieceVector() const {
  // A zero vector has no direction to normalize; the zero result makes each end piece collapse
  // onto its line end.
  if (lineDirection_.isZeroLength()) return AcGeVector3d();
  return lineDirection_.normal() * endPieceLength_;
}

// MoRcBarCut: the drawing in the view (world and viewport), the proxy graphics and the explode,
// all through one draw into a DrawTarget: the lying chain of a bar in the view, or the segment
// lines of an edge-on bar, then the marks at the segment ends (MoRcBarCutEndMarks.cpp).
//
// Draw (target, marker) and its entry points. Nothing is drawn for a cut not shown, a view looking along the cut
// plane, an oblique cut under the view's filter or an empty chain. A lying bar is drawn run by run as one work
// polyline (bends re-fitted in the view, filled dots at inner vertices with wide lines; a run of one vertex, and a
// thin run on one point, is one filled dot); an edge-on bar by its segments (wide, centre or outline, shortened or
// dashed lines), then the end marks by endMode. Every drawing records its points with their kinds (drawnPoints,
// drawnPointKinds). The world and viewport drawings recompute first (a failed recompute draws the geometry held)
// with vertex dots allowed; saveAs (proxy graphics) recomputes, then draws what the cut holds with vertex dots suppressed; the
// explode sets lastRecomputeSpatial from the cut's definition and draws into entities with the cut's properties,
// unless a bar-row dimension of single cuts (read through common/base/BarRowDimensionLinks.h) does not list the cut
// or has its flag 0.
#include <algorithm>
#include <vector>

#include "common/base/BarRowDimensionLinks.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/draw/DrawTarget.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/cuts/BarCutViews.h"
#include "concrete/cuts/drawing/BendRefit.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/RecomputeState.h"
#include "db/entities/AcDbPolyline.h"
#include "db/file/ProxyGraphicsPlayer.h"

namespace {

// Kinds of the recorded drawn points.
constexpr Adesk::Int32 kLineStart = 0;
constexpr Adesk::Int32 kLineEnd = 1;
constexpr Adesk::Int32 kArcStart = 3;
constexpr Adesk::Int32 kArcMiddle = 4;
constexpr Adesk::Int32 kArcEnd = 5;

// The drawing's entry points draw with this marker; a row cut passes its position + 1.
constexpr Adesk::Int32 kCutMarker = 1;
// A dash line gives up after this many dashes.
constexpr int kMostDashes = 2000;
// Dash walk and short-segment tolerances.
const AcGeTol kDashTolerance(1e-5, 1e-5);
constexpr double kShortSegmentMargin = 1e-6;

AcGePoint3d Flattened(const AcGePoint3d& point) { return AcGePoint3d(point.x, point.y, 0.0); }
AcGeVector3d TurnedLeft(const AcGeVector3d& v) { return AcGeVector3d(-v.y, v.x, v.z); }
bool IsZoneVertex(const MoRcBarVertexArray& chain, int index) { return chain.at(index)->secondFlag != 0; }

void Line(DrawTarget& target, const AcGePoint3d& from, const AcGePoint3d& to) {
  const AcGePoint3d points[2] = {from, to};
  target.polyline(2, points);
}

// Whether the vertices first .. first + count of the polyline all lie on one point.
bool PolylineRunIsPoint(const AcDbPolyline& polyline, unsigned int first, unsigned int count) {
  AcGePoint3d start;
  if (polyline.getPointAt(first, start) != Acad::eOk) return false;
  for (unsigned int i = first + 1; i <= first + count; ++i) {
    AcGePoint3d point;
    if (polyline.getPointAt(i, point) != Acad::eOk || !point.isEqualTo(start)) return false;
  }
  return true;
}

// The walk's statuses that the segment lines go on after (a segment, a single point skipped).
bool WalkGoesOn(Acad::ErrorStatus status) { return status == Acad::eOk || status == status::kSinglePoint; }

}  // namespace

void MoRcBarCut::recordDrawnPoint(const AcGePoint3d& point, Adesk::Int32 kind) {
  drawnPoints_.append(point);
  drawnPointKinds_.append(kind);
}

void MoRcBarCut::drawDot(DrawTarget& target, const AcGePoint3d& center) {
  target.circle(Flattened(center), drawnWidth_ / 2.0, AcGeVector3d::kZAxis);
}

void MoRcBarCut::draw(DrawTarget& target, Adesk::Int32 marker) {
  drawnPoints_.setLogicalLength(0);
  drawnPointKinds_.setLogicalLength(0);
  if (shown_ == 0) return;
  // A view that looks along the cut plane shows nothing of the cut.
  if (projectionDirection_.isPerpendicularTo(cutPlane_.normal())) return;
  bool filter = false;
  if (OpenedCutView view(viewId_, AcDb::kForRead); view) filter = BarCutViewsOf().drawFilter(*view);
  if (oblique_ != 0 && filter) return;
  if (viewVertices_ == nullptr || viewVertices_->isEmpty()) return;
  bool codedShape = false;
  if (OpenedObject<MoRcBarDefinition> definition(definitionId_, AcDb::kForRead); definition) {
    codedShape = definition->shapeCode() >= 0;
  }
  target.setSelectionMarker(marker);

  bool longSegment = false;
  if (lineMode_ != 0 || crossingPoints_.isEmpty()) {
    if (edgeOn_ == 0) {
      drawLyingBar(target);
      return;
    }
    if (lineMode_ == 1) {
      if (endMode_ == 1) {
        longSegment = drawWideSegments(target);
      } else {
        drawSegmentLines(target);
      }
    } else if (lineMode_ == 2) {
      if (lineOption_ != 0) {
        drawShortenedSegments(target);
      } else {
        drawDashedSegments(target);
      }
    }
  }

  switch (endMode_) {
    case 1:
      drawEndDots(target, /*filled=*/true, codedShape, longSegment);
      break;
    case 2:
      drawEndCrosses(target);
      if (lineMode_ == 1) drawEndCaps(target);
      break;
    case 3:
      drawEndDots(target, /*filled=*/false, codedShape, /*suppressed=*/true);
      drawEndCrosses(target);
      break;
    default:
      if (lineMode_ == 1 && endOption_ == 0) {
        drawEndCaps(target);
      } else {
        drawEndDots(target, /*filled=*/false, codedShape, /*suppressed=*/true);
      }
      break;
  }
}

void MoRcBarCut::drawLyingBar(DrawTarget& target) {
  MoRcBarVertexArray& chain = *viewVertices_;
  const int n = chain.length();
  const bool spatial = LastRecomputeSpatial();
  AcDbPolyline work;
  std::vector<int> runStarts = {0};
  int made = 0;
  target.subEntityTraits().setFillType(kAcGiFillAlways);
  for (int i = 0; i < n; ++i) {
    // The first vertex after a run closes it, except for a spatial bar.
    const bool closing = i > 0 && !IsZoneVertex(chain, i) && IsZoneVertex(chain, i - 1) && !spatial;
    if (!IsZoneVertex(chain, i) && !closing) {
      if (std::find(runStarts.begin(), runStarts.end(), made) == runStarts.end()) runStarts.push_back(made);
      continue;
    }
    ++made;
    const double bulge = chain.at(i)->halfBend;
    if (bulge != 0.0 && 0 < i && i < n - 2) {
      made += BendRefitInView(chain, i, cutPlane_.normal(), barMatrix_, spatial, work) - 1;
    } else {
      const AcGePoint3d& point = chain.at(i)->secondPoint;
      work.addVertexAt(work.numVerts(), AcGePoint2d(point.x, point.y), bulge);
    }
    if (0 < i && i < n - 1 && wideLines_ && !target.noVertexDots()) drawDot(target, chain.at(i)->secondPoint);
  }
  if (runStarts.size() > 1 && !IsZoneVertex(chain, n - 1)) runStarts.pop_back();

  target.subEntityTraits().setFillType(kAcGiFillNever);
  if (wideLines_) work.setConstantWidth(drawnWidth_);
  for (std::size_t j = 0; j < runStarts.size(); ++j) {
    const int start = runStarts[j];
    const int end = j + 1 < runStarts.size() ? runStarts[j + 1] : made;
    const int segments = end - start - 1;
    if (segments < 0) continue;
    // A run of one vertex, and a thin run whose points coincide, is one filled dot.
    if (segments == 0 || (!wideLines_ && PolylineRunIsPoint(work, start, segments))) {
      target.subEntityTraits().setFillType(kAcGiFillAlways);
      AcGePoint3d point;
      work.getPointAt(start, point);
      drawDot(target, point);
    } else {
      target.pline(work, start, segments);
    }
    for (int q = start; q < start + segments; ++q) {
      const AcDbPolyline::SegType type = work.segType(q);
      AcGePoint3d first, middle, last;
      if (type == AcDbPolyline::kLine) {
        if (work.getPointAtParam(q, first) != Acad::eOk || work.getPointAtParam(q + 1, last) != Acad::eOk) continue;
        recordDrawnPoint(first, kLineStart);
        recordDrawnPoint(last, kLineEnd);
      } else if (type == AcDbPolyline::kArc) {
        if (work.getPointAtParam(q, first) != Acad::eOk || work.getPointAtParam(q + 0.5, middle) != Acad::eOk ||
            work.getPointAtParam(q + 1, last) != Acad::eOk) {
          continue;
        }
        recordDrawnPoint(first, kArcStart);
        recordDrawnPoint(middle, kArcMiddle);
        recordDrawnPoint(last, kArcEnd);
      }
    }
  }
}

bool MoRcBarCut::drawWideSegments(DrawTarget& target) {
  bool longSegment = false;
  target.subEntityTraits().setFillType(kAcGiFillAlways);
  AcGePoint3d points[2];
  AcGeVector3d direction;
  Acad::ErrorStatus status = Acad::eOk;
  for (int index = 0; WalkGoesOn(status = segmentAt(points, direction, index, false));) {
    if (status == status::kSinglePoint) continue;
    AcDbPolyline line;
    line.addVertexAt(0, AcGePoint2d(points[0].x, points[0].y));
    line.addVertexAt(1, AcGePoint2d(points[1].x, points[1].y));
    if (wideLines_) line.setConstantWidth(drawnWidth_);
    recordDrawnPoint(points[0], kLineStart);
    recordDrawnPoint(points[1], kLineEnd);
    target.plineWithMarkers(line, 0, 0);
    if (points[0].distanceTo(points[1]) > drawnWidth_) longSegment = true;
  }
  return longSegment;
}

void MoRcBarCut::drawSegmentLines(DrawTarget& target) {
  AcGePoint3d points[2];
  AcGeVector3d direction;
  Acad::ErrorStatus status = Acad::eOk;
  for (int index = 0; WalkGoesOn(status = segmentAt(points, direction, index, false));) {
    if (status == status::kSinglePoint) continue;
    if (wideLines_) {
      const AcGeVector3d side = TurnedLeft(direction);
      Line(target, points[0] + side, points[1] + side);
      Line(target, points[0] - side, points[1] - side);
    } else {
      Line(target, points[0], points[1]);
    }
    recordDrawnPoint(points[0], kLineStart);
    recordDrawnPoint(points[1], kLineEnd);
  }
}

void MoRcBarCut::drawShortenedSegments(DrawTarget& target) {
  AcGePoint3d points[2];
  AcGeVector3d direction;
  Acad::ErrorStatus status = Acad::eOk;
  for (int index = 0; WalkGoesOn(status = segmentAt(points, direction, index, false));) {
    if (status == status::kSinglePoint) continue;
    recordDrawnPoint(points[0], kLineStart);
    recordDrawnPoint(points[1], kLineEnd);
    Line(target, points[0] + direction, points[1] - direction);
  }
}

void MoRcBarCut::drawDashedSegments(DrawTarget& target) {
  AcGePoint3d points[2];
  AcGeVector3d direction;
  Acad::ErrorStatus status = Acad::eOk;
  for (int index = 0; WalkGoesOn(status = segmentAt(points, direction, index, false));) {
    if (status == status::kSinglePoint) continue;
    recordDrawnPoint(points[0], kLineStart);
    recordDrawnPoint(points[1], kLineEnd);
    AcGePoint3d a = points[0] + direction;
    const AcGePoint3d e = points[1] - direction;
    const double length = a.distanceTo(e);
    if (length <= drawnWidth_ - kShortSegmentMargin) {
      // Too short for a dash pattern: one gap in the middle.
      const AcGeVector3d v = direction.normal() * (length / 8.0);
      Line(target, a, a + 3.0 * v);
      Line(target, a + 5.0 * v, e);
      continue;
    }
    for (int dash = 0; dash < kMostDashes; ++dash) {
      AcGePoint3d dashEnd = a + 3.0 * direction;
      if (a.distanceTo(dashEnd) > a.distanceTo(e)) dashEnd = e;
      Line(target, a, dashEnd);
      a = a + 5.0 * direction;
      if (!(e - a).isCodirectionalTo(direction, kDashTolerance) || a.isEqualTo(e, kDashTolerance)) break;
    }
  }
}

bool MoRcBarCut::drawKeptPictures(AcGiWorldDraw* draw) const {
  if (keptPictures_.empty()) return false;
  if (draw != nullptr) cadhost::db::file::drawKeptProxyGraphics(keptPictures_, *draw);
  return true;
}

Adesk::Boolean MoRcBarCut::subWorldDraw(AcGiWorldDraw* worldDraw) {
  if (recompute(-1, nullptr) == Acad::eOk) finishRecompute();
  if (drawKeptPictures(worldDraw)) return Adesk::kTrue;
  DrawTarget target(worldDraw);
  target.setNoVertexDots(false);
  draw(target, kCutMarker);
  return Adesk::kTrue;
}

void MoRcBarCut::subViewportDraw(AcGiViewportDraw* viewportDraw) {
  if (recompute(-1, nullptr) == Acad::eOk) finishRecompute();
  if (!keptPictures_.empty()) return;  // (drawn by the world draw)
  DrawTarget target(viewportDraw);
  target.setNoVertexDots(false);
  draw(target, kCutMarker);
}

void MoRcBarCut::saveAs(AcGiWorldDraw* worldDraw, AcDb::SaveType) {
  // A save draws what the record it writes holds: the geometry of the current bar, as the binary
  // record carries it and a reader recomputes it, whatever an edit left since.
  recomputeForRecord();
  if (drawKeptPictures(worldDraw)) return;
  DrawTarget target(worldDraw);
  target.setNoVertexDots(true);
  draw(target, kCutMarker);
}

void MoRcBarCut::takeEntityTraits(DrawTarget& target) const {
  MoRcDrawTraits& traits = target.traitsRecorder();
  traits.setColor(colorIndex());
  traits.setLayer(layerId());
  traits.setLineType(linetypeId());
  traits.setLineTypeScale(linetypeScale());
  traits.setLineWeight(static_cast<AcDb::LineWeight>(lineWeight()));
}

Acad::ErrorStatus MoRcBarCut::subExplode(AcDbVoidPtrArray& entities) const {
  assertReadEnabled();
  DrawTarget target(entities);
  takeEntityTraits(target);

  // A dimension of single cuts that does not list this cut, or lists it with flag 0, keeps it
  // out of the explode.
  if (dimensionIds_ != nullptr) {
    for (int i = 0; i < dimensionIds_->length(); ++i) {
      OpenedObject<AcDbObject> object(dimensionIds_->at(i), AcDb::kForRead, /*openErased=*/true);
      const auto* dimension = dynamic_cast<const BarRowDimensionLinks*>(object.get());
      if (dimension == nullptr || dimension->isRow()) continue;
      AcDbObjectIdArray cuts;
      dimension->cutIds(cuts);
      AcArray<Adesk::Int32> flags;
      dimension->positionFlags(flags);
      const int position = cuts.findFrom(objectId(), 0);
      if (position < 0 || (position < flags.length() && flags[position] == 0)) return Acad::eOk;
    }
  }

  bool spatial = false;
  if (OpenedObject<MoRcBarDefinition> definition(definitionId_, AcDb::kForRead); definition) {
    spatial = definition->isKindOf(MoRcBarDefinitionSpatial::desc());
  }
  SetLastRecomputeSpatial(spatial);
  // The drawing records its points also on a cut open for read.
  const_cast<MoRcBarCut*>(this)->draw(target, kCutMarker);
  return Acad::eOk;
}

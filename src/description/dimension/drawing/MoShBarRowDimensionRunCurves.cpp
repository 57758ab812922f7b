// MoShBarRowDimension: the highlight of one run while the row-description creator places its
// description: a red wide line (or a red arc for a dimension drawn as an arc) along the
// dimension line between the run's ends, and a red filled arrowhead at each end pointing
// outward. The entities are ordinary ones in model space; the caller erases them. Beside it:
// the dimension arc as a run's description asks it (centre, three points, sense).
//
// A run highlight's arrowhead along a zero direction (ends that coincide) is not made: its id is the null id in
// the list. A curved dimension whose three bar points give no arc (two at one point, all in one line, the first cut
// unreadable) answers no arc to its descriptions (arcRunGeometry false).
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenForReadOrNotify.h"
#include "common/geometry/VectorHelpers.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/drawing/DimensionMarks.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "db/entities/AcDbArc.h"
#include "db/entities/AcDbPolyline.h"
#include "db/entities/AcDbSolid.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeRay3d.h"

namespace {

constexpr Adesk::UInt16 kHighlightColour = 1;
constexpr const wchar_t* kModelSpace = L"*Model_Space";

// Appends the entity to model space in the highlight colour and closes it; the null id (the
// entity deleted) when it cannot be appended.
// The colour is set once the entity is in the database, which gives it the drawing's defaults.
AcDbObjectId AppendHighlight(AcDbEntity* entity) {
  AcDbObjectId id;
  if (AppendToCurrentSpace(entity, &id, kModelSpace, /*closeEntity=*/false, /*useOpenRecord=*/false) != Acad::eOk) {
    delete entity;
    return AcDbObjectId::kNull;
  }
  entity->setColorIndex(kHighlightColour, true);
  entity->close();
  return id;
}

AcGePoint3d Flat(const AcGePoint3d& point) { return AcGePoint3d(point.x, point.y, 0.0); }

// Where the ray from `from` along `direction` meets the circle: the arc's end `otherwise`
// without a meeting, the nearer to `from` of two.
AcGePoint3d RayOnCircle(const AcGeCircArc3d& circle, const AcGePoint3d& from, const AcGeVector3d& direction,
                        const AcGePoint3d& otherwise) {
  if (direction.isZeroLength()) return otherwise;
  int count = 0;
  AcGePoint3d p1;
  AcGePoint3d p2;
  if (!circle.intersectWith(AcGeRay3d(from, direction), count, p1, p2) || count == 0) return otherwise;
  if (count == 1) return p1;
  return from.distanceTo(p1) <= from.distanceTo(p2) ? p1 : p2;
}

}  // namespace

Acad::ErrorStatus MoShBarRowDimension::createRunCurve(bool whole, Adesk::Int32 first, Adesk::Int32 last,
                                                      AcDbObjectIdArray& ids) {
  update(false);
  if (!runs_.isRow && caches_.firstCutViewKind == 2) {
    // Lying bars: from the run's first cut record to its last.
    const std::vector<RowCutInfo>& cuts = caches_.lyingPath.cuts;
    AcGePoint3d a;
    AcGePoint3d b;
    if (whole) {
      if (!cuts.empty()) {
        a = cuts.front().barPoint;
        b = cuts.back().barPoint;
      }
    } else {
      for (const RowCutInfo& cut : cuts) {
        if (cut.index == first) a = cut.barPoint;
        if (cut.index == last) b = cut.barPoint;
      }
    }
    if (Flat(a).isEqualTo(Flat(b))) return Acad::eOk;
    auto* line = new AcDbPolyline();
    line->addVertexAt(0, AcGePoint2d(a.x, a.y), 0.0, style_.markSize / 4.0, style_.markSize / 4.0);
    line->addVertexAt(1, AcGePoint2d(b.x, b.y), 0.0, style_.markSize / 4.0, style_.markSize / 4.0);
    ids.append(AppendHighlight(line));
    ids.append(createArrowhead(a, a - b));
    ids.append(createArrowhead(b, b - a));
    return Acad::eOk;
  }

  const bool arcLayout = isArcLayout();
  AcArray<Adesk::Boolean> shown;
  AcGePoint3dArray starts;
  AcGeVector3dArray toEnds;
  AcGeVector3dArray toLines;
  AcGeCircArc3d arc;
  computeLineGeometry(shown, starts, toEnds, toLines, arc, /*fullCircle=*/!arcLayout);
  if (starts.isEmpty() || toLines.isEmpty()) return Acad::eOk;

  // The marks of the run: the nearer mark of a position between two, the later one on a tie.
  int s = -1;
  int e = -1;
  const bool walkMarks = !whole && !(style_.everyBar && !arcLayout);
  if (whole) {
    s = 0;
    e = starts.length() - 1;
  } else if (!walkMarks) {
    s = first;
    e = last;
  } else {
    const auto nearer = [](Adesk::Int32 wanted, Adesk::Int32 previous, Adesk::Int32 index, int number) {
      return wanted - previous < index - wanted ? number - 1 : number;
    };
    bool startFound = false;
    bool endFound = false;
    Adesk::Int32 previous = -1;
    for (std::size_t k = 0; k < lineGeometry_.positionMarks.size() && !endFound; ++k) {
      const Adesk::Int32 index = lineGeometry_.positionMarks[k].index;
      const int number = static_cast<int>(k);
      if (!startFound && index >= first) {
        s = index == first ? number : nearer(first, previous, index, number);
        startFound = true;
      }
      if (startFound && index >= last) {
        e = index == last ? number : nearer(last, previous, index, number);
        endFound = true;
      }
      previous = index;
    }
    if (!endFound) e = static_cast<int>(lineGeometry_.positionMarks.size()) - 1;
  }

  if (arcLayout) {
    const int count = starts.length();
    s = std::max(0, std::min(s, count - 1));
    e = std::max(0, std::min(e, count - 1));
    const AcGePoint3d centre = arc.center();
    const AcGeCircArc3d circle(centre, arc.normal(), arc.radius());
    AcGeVector3d u;
    if (!lineGeometry_.pointOffsets.isEmpty()) u = lineGeometry_.pointOffsets.first() + lineGeometry_.pointOffsets.last();
    if (u.isZeroLength()) u = PerpendicularXY(lineGeometry_.barAxis);
    if (!lineGeometry_.barPoints.isEmpty()) u = ProjectVector(arc.startPoint() - lineGeometry_.barPoints.first(), u);
    AcGePoint3d a = RayOnCircle(circle, starts[s], u, arc.startPoint());
    AcGePoint3d b = RayOnCircle(circle, starts[e], u, arc.endPoint());
    a = arc.closestPointTo(a);
    b = arc.closestPointTo(b);
    const AcGeVector3d toA = a - centre;
    const AcGeVector3d toB = b - centre;
    double a1 = std::atan2(toA.y, toA.x);
    double a2 = std::atan2(toB.y, toB.x);
    if (toA.angleTo(toB, AcGeVector3d::kZAxis) > 3.14159265358979) std::swap(a1, a2);
    ids.append(AppendHighlight(new AcDbArc(centre, arc.radius(), a1, a2)));
    AcGePoint3d middle = a + (b - a) / 2.0;
    middle = RayOnCircle(circle, centre, middle - centre, middle);
    ids.append(createArrowhead(a, ProjectVector(a - middle, PerpendicularXY(toA))));
    ids.append(createArrowhead(b, ProjectVector(b - middle, PerpendicularXY(toB))));
    return Acad::eOk;
  }

  bool skipFirst = false;
  const bool zeroSecond = lineGeometry_.positionMarks.size() > 1 && lineGeometry_.positionMarks[1].index == 0;
  if (whole) {
    skipFirst = zeroSecond;
  } else if (!style_.everyBar && zeroSecond) {
    --s;
    --e;
    skipFirst = true;
  }
  const bool stepShift = style_.everyBar ? showsStartShift() : (style_.rowOptionA && style_.rowOptionB);
  if (stepShift) {
    if (s != 0) ++s;
    ++e;
  }
  const int count = std::min(starts.length(), toLines.length());
  s = std::max(s, 0);
  e = std::min(e, count - 1);
  s = std::min(s, count - 1);
  e = std::max(e, 0);
  AcGePoint3d a = starts[s] + toLines[s];
  AcGePoint3d b = starts[e] + toLines[e];
  if (style_.everyBar) {
    snapToMark(a, starts, toLines, skipFirst);
    snapToMark(b, starts, toLines, skipFirst);
  }
  if (!runs_.cutIds.isEmpty()) {
    ReadOrNotifyOpened<MoRcBarCut> cut(runs_.cutIds[0]);
    if (cut && MoRcBarRowCut::cast(cut.get()) != nullptr) {
      AcGeVector3d shift;
      cut->cutPointShiftInView(shift);
      b += shift;
    }
  }
  auto* line = new AcDbPolyline();
  line->addVertexAt(0, AcGePoint2d(a.x, a.y), 0.0, style_.markSize / 4.0, style_.markSize / 4.0);
  line->addVertexAt(1, AcGePoint2d(b.x, b.y), 0.0, style_.markSize / 4.0, style_.markSize / 4.0);
  ids.append(AppendHighlight(line));
  ids.append(createArrowhead(a, a - b));
  ids.append(createArrowhead(b, b - a));
  return Acad::eOk;
}

void MoShBarRowDimension::snapToMark(AcGePoint3d& point, const AcGePoint3dArray& starts,
                                     const AcGeVector3dArray& toLines, bool skipFirst) const {
  if (starts.isEmpty() || toLines.isEmpty()) return;
  AcGePoint3d q = starts[0] + toLines[0];
  int i = 0;
  if (skipFirst && !lineGeometry_.segmentVectors.isEmpty()) {
    q += lineGeometry_.segmentVectors[0];
    i = 1;
  }
  for (; i < lineGeometry_.segmentVectors.length(); ++i) {
    const AcGeVector3d segment = runs_.uniformBars ? lineGeometry_.segmentVectors[i] : ProjectVector(lineGeometry_.segmentVectors[i], lineGeometry_.barAxis);
    const AcGePoint3d next = q + segment;
    if (next.distanceTo(point) > q.distanceTo(point)) break;
    q = next;
  }
  point = q;
}

AcDbObjectId MoShBarRowDimension::createArrowhead(const AcGePoint3d& tip, const AcGeVector3d& direction) {
  AcGePoint3d corner1;
  AcGePoint3d corner2;
  if (!ArrowCorners(tip, direction, style_.markSize, corner1, corner2)) return AcDbObjectId::kNull;
  return AppendHighlight(new AcDbSolid(corner1, tip, corner2));
}

bool MoShBarRowDimension::arcRunGeometry(const AcGePoint3d&, AcGePoint3d& centre, AcGePoint3d& start,
                                         AcGePoint3d& middle, AcGePoint3d& end, bool& counterClockwise) {
  assertReadEnabled();
  if (!isArcLayout()) return false;
  AcGeCircArc3d arc;
  AcGePoint3d first;
  AcGePoint3d middleBar;
  AcGePoint3d last;
  dimensionArc(arc, nullptr, &first, &middleBar, &last);
  // Bar points that give no arc (the first cut unreadable, two of them at one point, or all in
  // one line) answer no arc.
  AcGe::ErrorCondition error = AcGe::kOk;
  AcGeCircArc3d().set(first, middleBar, last, error);
  if (error != AcGe::kOk) return false;
  AcGePoint3dArray samples;
  arc.getSamplePoints(3, samples);
  if (samples.length() != 3) return false;
  centre = arc.center();
  start = samples[0];
  middle = samples[1];
  end = samples[2];
  // Counter-clockwise when the way to the middle leaves the start along the left-hand normal of
  // the radius there.
  const AcGeVector3d t = PerpendicularXY(start - centre);
  counterClockwise = ProjectVector(middle - start, t).isCodirectionalTo(t);
  return true;
}

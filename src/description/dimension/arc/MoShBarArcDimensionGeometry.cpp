// MoShBarArcDimension: its geometry. The centre of the dimension arc and the two ends of every
// dimensioned bar come from the row cut; the runs are grouped by the arc length between
// neighbouring bars (or by chords along the row's path); one boundary record is kept per run
// boundary; the points on the arc serve the drawing, the grips and the descriptions.
//
// Each pair of position points is kept with its position (pointPositions_): a position whose
// bar has no coordinate system in the row cut has no points, and every lookup goes by position,
// so a missing position never lends another bar's points.
//
// Each position's two points are kept with its position: a position without a system has no points (its boundary
// gets no record, arcPointForBar answers false), and a first or last position without one is passed over like any
// other.
#include <cmath>
#include <memory>
#include <vector>

#include "common/database/OpenForReadOrNotify.h"
#include "common/status/Status.h"
#include "common/units/SettingsAccess.h"
#include "common/units/UnitsAndInputs.h"
#include "common/geometry/VectorHelpers.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "description/dimension/ArcDimensionMath.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "description/support/DescriptionSupport.h"
#include "ge/AcGePlane.h"

using arc_dimension::AngleFromTo;
using arc_dimension::CircleCentre;
using arc_dimension::Flat;
using arc_dimension::MeetLines;
using arc_dimension::RayOnCircle;
using arc_dimension::Turned;

namespace {

// The arc geometry measures angles in radians: updateDirection compares with kPi, and signedSweep
// takes kTwoPi away to turn a counterclockwise angle into the clockwise one.
constexpr double kTwoPi = 6.28318530717958;
constexpr double kPi = 3.14159265358979;
// Compared as it stands in computeBarPoints and arcGripPoints, whereas collectRuns first passes
// its copy through sizeForLoading.
constexpr double kPointTolerance = 1e-5;

// What the arc geometry reads of a row cut: its view transform, copies of its position systems
// (none where it has none), its shown flags and its bar definition's plan extents.
struct RowCutCopy {
  AcGeMatrix3d view;
  // Indexed by position. A missing system stays as a null entry, because dropping it would shift
  // the later positions onto the wrong bars.
  std::vector<std::unique_ptr<AcGeMatrix3d>> systems;
  AcArray<Adesk::Int32> flags;
  AcDbObjectId definitionId;
  AcDbObjectId referenceId;

  bool hasSystem(Adesk::Int32 p) const {
    // Negative positions and positions past the end count as having no system, so callers may ask
    // before any range check of their own.
    return p >= 0 && p < static_cast<Adesk::Int32>(systems.size()) && systems[static_cast<std::size_t>(p)] != nullptr;
  }
  // The system of p; the identity where there is none.
  AcGeMatrix3d system(Adesk::Int32 p) const {
    // The identity keeps the arithmetic going but says nothing about a real bar. Where that
    // matters the caller asks hasSystem first, as rowReferencePoints and the loop in
    // computeBarPoints do.
    return hasSystem(p) ? *systems[static_cast<std::size_t>(p)] : AcGeMatrix3d::kIdentity;
  }
  // The matrix product applies the position's system first and the view second, which takes a
  // point of the bar definition to its place in the row and then into the view.
  AcGePoint3d mapped(Adesk::Int32 p, const AcGePoint3d& point) const { return Flat((view * system(p)) * point); }
};

// The first cut opened for read (for notify when it is held open elsewhere) and copied; false
// when it does not open as a bar row cut.
bool CopyRowCut(AcDbObjectId id, RowCutCopy& copy) {
  // The cut stays open only until this function returns, so what is needed later is copied by
  // value. The entries are appended to copy.systems, so callers hand in a fresh RowCutCopy.
  ReadOrNotifyOpened<MoRcBarRowCut> cut(id);
  if (!cut) return false;
  copy.view = cut->viewTransform();
  AcArray<AcGeMatrix3d*> systems;
  cut->positionSystems(systems);
  for (const AcGeMatrix3d* system : systems) {
    // The matrix itself is copied, not its pointer, so the copy does not depend on the cut once
    // that is closed. Null is pushed too, which keeps index and position the same.
    copy.systems.push_back(system != nullptr ? std::make_unique<AcGeMatrix3d>(*system) : nullptr);
  }
  copy.flags = cut->positionFlags();
  copy.definitionId = cut->barDefinitionId();
  copy.referenceId = cut->barReferenceId();
  return true;
}

// The plan extents of the definition's vertices; false when it does not open.
bool DefinitionCorners(AcDbObjectId id, AcGePoint3d& lower, AcGePoint3d& upper) {
  // The corners come back as VertexExtents2d gives them. computeBarPoints and rowReferencePoints
  // pass them through pointForLoading before mapping them, and a new caller has to do the same. On
  // false both corners are left untouched.
  ReadOrNotifyOpened<MoRcBarDefinition> definition(id);
  if (!definition) return false;
  MoRcBarVertexArray vertices;
  definition->getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  VertexExtents2d(vertices, lower, upper);
  return true;
}

bool Holds(const AcArray<Adesk::Int32>& list, Adesk::Int32 value) { return list.contains(value); }

}  // namespace

// ---- position points ----

bool MoShBarArcDimension::pointsOfPosition(Adesk::Int32 position, AcGePoint3d& nearer, AcGePoint3d& farther) const {
  // Entry i of pointPositions_ owns the points 2i and 2i + 1. With positions {2, 3, 4}, position 3
  // is found at i = 1 and gets points 2 and 3. Using the position itself as the index would return
  // another bar's points whenever the list does not start at 0.
  for (int i = 0; i < pointPositions_.length(); ++i) {
    if (pointPositions_[i] != position) continue;
    // The points lie in a separate cache from the positions, so their length is checked before the
    // pair is read.
    if (2 * i + 1 >= caches().positionPoints.length()) return false;
    nearer = caches().positionPoints[2 * i];
    farther = caches().positionPoints[2 * i + 1];
    return true;
  }
  return false;
}

bool MoShBarArcDimension::computeBarPoints() {
  // Reads the row cut afresh and fills the point pairs, their positions, the shown flags and the
  // arc centre. True means that the cut and the definition could be read, not that a position had
  // points; collectRuns tests for that itself.
  if (runs().cutIds.isEmpty()) return false;
  RowCutCopy row;
  if (!CopyRowCut(runs().cutIds[0], row)) return false;
  AcGePoint3d lower;
  AcGePoint3d upper;
  if (!DefinitionCorners(row.definitionId, lower, upper)) return false;
  // The old lists are cleared only after the cut and the definition have both been read, so a
  // failed read leaves the earlier points, positions and flags in place.
  caches().positionPoints.setLogicalLength(0);
  pointPositions_.setLogicalLength(0);
  runs().positionFlags.setLogicalLength(0);
  // The shown flags by position (entry p for position p), 1 where the row cut keeps none.
  for (Adesk::Int32 p = 0; p <= runs().lastIndex; ++p) runs().positionFlags.append(p < row.flags.length() ? row.flags[p] : 1);
  UnitsAndInputs units;
  static_cast<void>(units.pointForLoading(&lower));
  static_cast<void>(units.pointForLoading(&upper));
  // Integer mean, so 2 and 7 give 4. This position serves as the second line when the first and
  // last bars do not meet.
  const Adesk::Int32 middle = (runs().firstIndex + runs().lastIndex) / 2;
  const AcGePoint3d a1 = row.mapped(runs().firstIndex, lower);
  const AcGePoint3d b1 = row.mapped(runs().firstIndex, upper);
  const AcGePoint3d a2 = row.mapped(runs().lastIndex, lower);
  const AcGePoint3d b2 = row.mapped(runs().lastIndex, upper);
  AcGeVector3d d1 = b1 - a1;
  AcGeVector3d d2 = b2 - a2;
  // A bar seen end-on maps both corners to one point, so b1 - a1 gives no usable direction and
  // another has to be found. The first position decides this for both ends.
  if (a1.distanceTo(b1) <= kPointTolerance) {
    // Bars seen end-on: the lines run along (1, 1, 0) of each position's system.
    const AcGeVector3d diagonal(1.0, 1.0, 0.0);
    d1 = Flat((row.view * row.system(runs().firstIndex)) * diagonal);
    d2 = Flat((row.view * row.system(runs().lastIndex)) * diagonal);
  }
  AcGePoint3d centre;
  // The centre is where the lines of the first and last bars cross. Two bars half a turn apart lie
  // on one common line and fix no single point, so the middle bar is tried against the first. If
  // that fails as well, arcCenter_ keeps its earlier value.
  if (MeetLines(a1, d1, a2, d2, centre) ||
      MeetLines(a1, d1, row.mapped(middle, lower), row.mapped(middle, upper) - row.mapped(middle, lower), centre)) {
    arcCenter_ = centre;
  }
  // Decided once, on the first bar, and applied to every pair. Each pair therefore has its corners
  // in the same order, which updateDirection and arcRunGeometry rely on when they take the second
  // point of a pair.
  const bool nearerFirst = a1.distanceTo(arcCenter_) < b1.distanceTo(arcCenter_);
  // A position without a system before the first one taken is passed over (the first and the
  // last alike); one after it ends the list.
  for (Adesk::Int32 p = std::max(runs().firstIndex, 0); p <= runs().lastIndex; ++p) {
    if (p >= static_cast<Adesk::Int32>(row.systems.size())) break;
    if (!row.hasSystem(p)) {
      // With positions 0 to 6 and no system at 0, 1 and 4, the list holds 2 and 3: the gap at the
      // start is skipped, the later one stops the loop.
      if (!pointPositions_.isEmpty()) break;
      continue;
    }
    const AcGePoint3d near = row.mapped(p, lower);
    const AcGePoint3d far = row.mapped(p, upper);
    caches().positionPoints.append(nearerFirst ? near : far);
    caches().positionPoints.append(nearerFirst ? far : near);
    // Appended together with its two points, which keeps the point count at twice the position
    // count. collectRuns refuses to work when this does not hold.
    pointPositions_.append(p);
  }
  return true;
}

// ---- sense of rotation ----

bool MoShBarArcDimension::updateDirection() {
  // Compares the second point of the first pair with that of the later pairs, as seen from
  // arcCenter_. With fewer than two pairs, or when no later vector differs from the first, the
  // stored sense stays, for instance the one read from a file.
  const int n = caches().positionPoints.length();
  if (n > 3) {
    const AcGeVector3d u = caches().positionPoints[1] - arcCenter_;
    for (int k = 2; k + 1 < n; k += 2) {
      const AcGeVector3d v = caches().positionPoints[k + 1] - arcCenter_;
      if (v.isEqualTo(u)) continue;
      // The shorter way round decides. From a first bar at 10 degrees to the next at 40 the angle
      // is 30, so the sense is counterclockwise; to a next bar at 340 it is 330, more than half a
      // turn, so it is clockwise.
      counterClockwise_ = AngleFromTo(u, v) <= kPi;
      break;
    }
  }
  return counterClockwise_;
}

// Positive for counterclockwise and negative for clockwise. A clockwise quarter turn is measured
// as 270 degrees and returned as 270 - 360 = -90. The sense is worked out anew at each call, so
// the result depends on the cached points and on arcCenter_ as well as on u and v, and the call
// may change counterClockwise_.
double MoShBarArcDimension::signedSweep(const AcGeVector3d& u, const AcGeVector3d& v) {
  const bool counterClockwise = updateDirection();
  const double angle = AngleFromTo(u, v);
  return counterClockwise ? angle : angle - kTwoPi;
}

// ---- runs ----

bool MoShBarArcDimension::collectRuns(AcArray<Adesk::Int32>& list, AcGeDoubleArray* spacings, bool addAddedPositions,
                                      bool addShownPositions) {
  // Cached points are used as they are. A caller that needs the present state of the row cut has
  // to clear them first, as update does.
  if (caches().positionPoints.isEmpty() && !computeBarPoints()) return false;
  const int n = caches().positionPoints.length();
  // Needs at least one pair, and a position for each pair, because the loops below index both
  // lists side by side.
  if (n < 2 || pointPositions_.length() * 2 != n) return false;
  UnitsAndInputs units;
  double e = kPointTolerance;
  static_cast<void>(units.sizeForLoading(&e));
  const double t = RoundingTolerance();
  const AcGePoint3dArray& points = caches().positionPoints;
  // The centre, found here and not stored.
  AcGePoint3d c;
  // If the first or last pair falls together, the bars are seen end-on and give no lines to
  // intersect. The centre then comes from a circle through three bars, so two bars are not enough.
  if (points[0].distanceTo(points[1]) <= e || points[n - 2].distanceTo(points[n - 1]) <= e) {
    if (n <= 4) return false;
    // The middle index is halved as a bar number and then doubled, so that it lands on the first
    // point of a pair. Five bars give n = 10 and (5 - 1) / 2 = 2, hence point 4, the third bar.
    if (!CircleCentre(points[0], points[2 * ((n / 2 - 1) / 2)], points[n - 2], c)) return false;
  } else if (!MeetLines(points[0], points[1] - points[0], points[n - 2], points[n - 1] - points[n - 2], c)) {
    // Also rounded to the start of a pair: n = 10 gives 2 * 2 = 4, the third bar. This is the
    // fallback for first and last bars whose lines do not meet.
    const int quarter = 2 * (n / 4);
    if (!MeetLines(points[0], points[1] - points[0], points[quarter], points[quarter + 1] - points[quarter], c)) {
      return false;
    }
  }
  // distanceKind chooses where on the first bar the arc length is measured. With its points 1000
  // and 1200 from the centre, kinds 0, 1 and 2 give radii of 1000, 1100 and 1200, so a step of 0.1
  // radian counts as 100, 110 or 120.
  const AcGePoint3d reference = style().distanceKind == 0   ? points[0]
                                : style().distanceKind == 1 ? points[0] + (points[1] - points[0]) / 2.0
                                                     : points[1];
  const double radius = c.distanceTo(reference);
  // The row's path in the view, when the row is placed along one.
  std::unique_ptr<AcDbPolyline> path;
  if (runs().isRow && !runs().cutIds.isEmpty()) {
    AcGeMatrix3d view;
    AcDbObjectId referenceId;
    {
      // The inner block closes the cut before the reference is opened; only the view transform and
      // the id are carried out of it.
      ReadOrNotifyOpened<MoRcBarRowCut> cut(runs().cutIds[0]);
      if (cut) {
        view = cut->viewTransform();
        referenceId = cut->barReferenceId();
      }
    }
    ReadOrNotifyOpened<MoRcBarRowReference> reference(referenceId);
    if (reference && reference->classify(MoRcBarRowReference::kPlacementKindOf) == MoRcBarRowReference::kKind3 &&
        reference->path() != nullptr) {
      path = std::make_unique<AcDbPolyline>();
      // The path is copied and brought into the view, since the bar points it is intersected with
      // are view points. If either step fails the path is dropped and the spacings are measured as
      // arc lengths.
      if (path->copyFrom(reference->path()) != Acad::eOk || path->transformBy(view) != Acad::eOk) path.reset();
    }
  }
  const AcGePlane plan(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
  AcGePoint3d previousP;
  AcGePoint3d previousQ;
  AcGePoint3d pathPoint;
  AcGePoint3d previousPathPoint;
  double previousSpacing = 0.0;
  Adesk::Int32 last = pointPositions_[0];
  for (int i = 0; i < n / 2; ++i) {
    const AcGePoint3d p = points[2 * i];
    const AcGePoint3d q = points[2 * i + 1];
    // A pair that falls together gives no line to cross the path with, so such a bar is measured
    // along the arc instead.
    const bool crossesPath = path != nullptr && !p.isEqualTo(q);
    if (crossesPath) {
      AcDbLine line(p, q);
      AcGePoint3dArray crossings;
      // kExtendArg lengthens the bar's line but not the path, so a bar that stops short of the
      // path still finds its crossing. The first crossing is taken.
      if (path->intersectWith(&line, AcDb::kExtendArg, plan, crossings) == Acad::eOk && !crossings.isEmpty()) {
        pathPoint = crossings[0];
      }
    }
    if (i > 0) {
      AcGeVector3d u = previousQ - previousP;
      AcGeVector3d v = q - p;
      // A bar seen end-on has no direction of its own; the ray from the centre to it takes that
      // place, so that the angle between neighbours stays defined.
      if (u.length() <= e) u = previousQ - c;
      if (v.length() <= e) v = q - c;
      // Arc length is angle times radius; fabs drops the sign that a clockwise sweep carries. When
      // both bars cross the path, the straight distance between the crossings replaces it.
      double spacing = std::fabs(signedSweep(u, v)) * radius;
      if (crossesPath) spacing = previousPathPoint.distanceTo(pathPoint);
      // One entry per interval, so m pairs yield m - 1 spacings.
      if (spacings != nullptr) spacings->append(spacing);
      if (i > 1) {
        const Adesk::Int32 boundary = pointPositions_[i - 1];
        if (list.isEmpty()) {
          list.append(pointPositions_[0]);
        } else if (std::fabs(spacing - previousSpacing) >= t && !Holds(list, boundary)) {
          list.append(boundary);
        }
      }
      previousSpacing = spacing;
    }
    previousP = p;
    previousQ = q;
    previousPathPoint = pathPoint;
    last = pointPositions_[i];
  }
  // Closes the last run with the last position that has points, which may lie before lastIndex.
  if (!list.isEmpty()) list.append(last);
  if (addShownPositions && style().everyBar) {
    const AcArray<Adesk::Int32> before = list;
    for (Adesk::Int32 p = runs().firstIndex; p <= runs().lastIndex; ++p) {
      // A position without a flag counts as shown, and row styles 1 and 5 take in all positions
      // whatever their flags say.
      const bool shown = runs().positionFlags.isEmpty() || p < 0 || p >= runs().positionFlags.length() || runs().positionFlags[p] == 1 ||
                         style().rowStyle == 5 || style().rowStyle == 1;
      // InsertSorted keeps the list in order of position. Positions without points may get in
      // here; buildSegments leaves them out again.
      if (shown && !Holds(before, p)) InsertSorted(list, p);
    }
  }
  if (addAddedPositions) {
    for (const Adesk::Int32 added : runs().addedPositions) {
      // Skips added positions past the last index or already listed. When the dimension is not of
      // a row, the position must also have an entry in cutIds.
      if (added > runs().lastIndex || !(runs().isRow || added < runs().cutIds.length()) || Holds(list, added)) continue;
      InsertSorted(list, added);
    }
  }
  return true;
}

void MoShBarArcDimension::buildSegments(const AcArray<Adesk::Int32>& list, const FQDataBarDraw*, bool) {
  // barPoints, pointOffsets and positionMarks are parallel lists, cleared here and extended
  // together below. arcGripPoints refuses to work if the first two differ in length.
  lineGeometry().barPoints.setLogicalLength(0);
  lineGeometry().pointOffsets.setLogicalLength(0);
  runs().markedPositions.setLogicalLength(0);
  lineGeometry().positionMarks.clear();
  runs().markedPositions.append(runs().firstIndex);
  for (const Adesk::Int32 boundary : list) {
    AcGePoint3d nearer;
    AcGePoint3d farther;
    // A boundary whose position has no points gets no record.
    if (!pointsOfPosition(boundary, nearer, farther)) continue;
    lineGeometry().barPoints.append(nearer);
    // Stored as an offset, so the farther point is barPoints[i] + pointOffsets[i].
    lineGeometry().pointOffsets.append(farther - nearer);
    lineGeometry().positionMarks.push_back(PositionMark{boundary, true, false});
    // An added position gets its record like the others but is kept out of markedPositions.
    if (!Holds(runs().addedPositions, boundary)) runs().markedPositions.append(boundary);
  }
}

bool MoShBarArcDimension::update(bool reloadDefaults) {
  if (reloadDefaults) {
    loadDefaults();
  } else {
    // The position points are computed afresh from the row cut.
    caches().positionPoints.setLogicalLength(0);
    pointPositions_.setLogicalLength(0);
  }
  FQDataBarDraw* settings = CurrentDataBarDraw();
  static_cast<void>(updateScale());
  AcArray<Adesk::Int32> list;
  AcGeDoubleArray spacings;
  // Has to come first: buildSegments looks up the points this fills in, and layoutArcTexts works
  // on the list it returns. On failure the boundary records of the previous update stay as they
  // were.
  if (!collectRuns(list, &spacings, /*addAddedPositions=*/true, /*addShownPositions=*/style().everyBar)) return false;
  buildSegments(list, settings, reloadDefaults);
  static_cast<void>(layoutArcTexts(list, nullptr));
  if (!reloadDefaults) computeBarPoints();
  return true;
}

// Sets code to 1 and leaves the other outputs as they came in; the points of the arc are given by
// arcRunGeometry.
void MoShBarArcDimension::runGeometry(Adesk::Int32& code, AcGePoint3d&, AcGeVector3d&, AcGeVector3d&, Adesk::Int32,
                                      Adesk::Int32, bool, bool, bool&) {
  code = 1;
}

// ---- points on the arc ----

bool MoShBarArcDimension::arcRunGeometry(const AcGePoint3d&, AcGePoint3d& centre, AcGePoint3d& start,
                                         AcGePoint3d& middle, AcGePoint3d& end, bool& counterClockwise) {
  assertReadEnabled();
  centre = arcCenter_;
  if (caches().positionPoints.length() >= 2) {
    // Start and end lie on the drawn circle, on the rays from the centre through the second points
    // of the first and last pairs. With no cached points both stay as the caller passed them.
    static_cast<void>(RayOnCircle(arcCenter_, arcRadius_, caches().positionPoints[1], start));
    static_cast<void>(RayOnCircle(arcCenter_, arcRadius_, caches().positionPoints.last(), end));
  }
  counterClockwise = updateDirection();
  // Half the signed sweep is turned from the start, since the average of the two ends would lie
  // off the arc. Clockwise from 90 degrees to 0 the sweep is -90, so the middle is at 90 - 45 = 45
  // degrees.
  middle = arcCenter_ + Turned(start - arcCenter_, signedSweep(start - arcCenter_, end - arcCenter_) / 2.0);
  return true;
}

bool MoShBarArcDimension::arcPointForBar(Adesk::Int32 position, AcGePoint3d& onArc, AcGePoint3d& beyond) const {
  assertReadEnabled();
  if (position < runs().firstIndex || position > runs().lastIndex) return false;
  AcGePoint3d nearer;
  AcGePoint3d farther;
  // The caller gets false, not a neighbour's point, for a position inside the range that has no
  // points.
  if (!pointsOfPosition(position, nearer, farther)) return false;
  AcGePoint3d point;
  if (!RayOnCircle(arcCenter_, arcRadius_, farther, point)) return false;
  // Both outputs are written only once every test has passed. The second is offset at right angles
  // to the radius, so the two together give the direction of the arc at the bar.
  onArc = point;
  beyond = point + PerpendicularXY(point - arcCenter_);
  return true;
}

AcGePoint3d MoShBarArcDimension::midArcPoint(Adesk::Int32 a, Adesk::Int32 b) {
  // The origin is the answer for every failure here, starting with boundary records that have not
  // been built yet.
  if (lineGeometry().barPoints.isEmpty()) return AcGePoint3d::kOrigin;
  AcGePoint3d aNear;
  AcGePoint3d aFar;
  AcGePoint3d bNear;
  AcGePoint3d bFar;
  if (!pointsOfPosition(a, aNear, aFar) || !pointsOfPosition(b, bNear, bFar)) return AcGePoint3d::kOrigin;
  AcGePoint3d c;
  // The centre is found from the two bars themselves and not taken from arcCenter_. If their lines
  // do not meet, the middle boundary record supplies the second line.
  if (!MeetLines(aNear, aFar - aNear, bNear, bFar - bNear, c)) {
    const int m = lineGeometry().barPoints.length() / 2;
    if (m >= lineGeometry().pointOffsets.length() || !MeetLines(aNear, aFar - aNear, lineGeometry().barPoints[m], lineGeometry().pointOffsets[m], c)) {
      return AcGePoint3d::kOrigin;
    }
  }
  // Bar a decides which point of the pair lies farther out, and the same choice is used for b, so
  // both rays start from matching corners.
  const bool farther = aNear.distanceTo(c) < aFar.distanceTo(c);
  const double radius = drawingRadius();
  AcGePoint3d h;
  AcGePoint3d l;
  if (!RayOnCircle(c, radius, farther ? aFar : aNear, h) || !RayOnCircle(c, radius, farther ? bFar : bNear, l)) {
    return AcGePoint3d::kOrigin;
  }
  return c + Turned(h - c, signedSweep(h - c, l - c) / 2.0);
}

Acad::ErrorStatus MoShBarArcDimension::rowReferencePoints(AcGePoint3d& first, AcGePoint3d& middle,
                                                          AcGePoint3d& last) const {
  // Three distinct positions are needed for a circle, so the last index must exceed the first by
  // at least 2.
  if (!runs().isRow || runs().lastIndex - runs().firstIndex <= 1 || runs().cutIds.isEmpty()) return Acad::eNotApplicable;
  RowCutCopy row;
  {
    // Opened here just to hand back the open status, because CopyRowCut answers only true or
    // false. The definition is treated the same way below.
    ReadOrNotifyOpened<MoRcBarRowCut> cut(runs().cutIds[0]);
    if (!cut) return cut.status();
  }
  if (!CopyRowCut(runs().cutIds[0], row)) return Acad::eNotApplicable;
  AcGePoint3d lower;
  AcGePoint3d upper;
  {
    ReadOrNotifyOpened<MoRcBarDefinition> definition(row.definitionId);
    if (!definition) return definition.status();
  }
  if (!DefinitionCorners(row.definitionId, lower, upper)) return Acad::eNotApplicable;
  UnitsAndInputs units;
  // Only the upper corner is converted, because the three points are all mapped from it.
  static_cast<void>(units.pointForLoading(&upper));
  const Adesk::Int32 m = (runs().firstIndex + runs().lastIndex) / 2;
  // Without this test a missing system would be replaced by the identity, and a point that belongs
  // to no bar would go into the circle.
  if (!row.hasSystem(runs().firstIndex) || !row.hasSystem(m) || !row.hasSystem(runs().lastIndex)) return Acad::eNotApplicable;
  first = row.mapped(runs().firstIndex, upper);
  middle = row.mapped(m, upper);
  last = row.mapped(runs().lastIndex, upper);
  return Acad::eOk;
}

// ---- grips ----

Acad::ErrorStatus MoShBarArcDimension::arcGripPoints(AcGePoint3dArray& points, bool withMiddle, bool withTexts) {
  const int n = lineGeometry().barPoints.length();
  // Reads the boundary records, so buildSegments must have run; with none there is nothing to
  // grip.
  if (n == 0 || lineGeometry().pointOffsets.length() != n) return Acad::eNotApplicable;
  AcGePoint3d p0 = lineGeometry().barPoints[0];
  const AcGePoint3d e0 = p0 + lineGeometry().pointOffsets[0];
  AcGePoint3d pn = lineGeometry().barPoints[n - 1];
  const AcGePoint3d en = pn + lineGeometry().pointOffsets[n - 1];
  AcGePoint3d e;
  if ((p0.distanceTo(e0) <= kPointTolerance || pn.distanceTo(en) <= kPointTolerance) && runs().lastIndex - runs().firstIndex > 1) {
    AcGePoint3d middle;
    // Replaces p0 and pn by the mapped upper corners of the first and last bars. With the middle
    // one they fix the circle that bars seen end-on cannot give through their lines.
    if (rowReferencePoints(p0, middle, pn) != Acad::eOk) return Acad::eNotApplicable;
    if (!CircleCentre(p0, middle, pn, e)) return Acad::eNotApplicable;
  } else if (!MeetLines(p0, e0 - p0, pn, en - pn, e) &&
             !MeetLines(p0, e0 - p0, lineGeometry().barPoints[n / 2], lineGeometry().pointOffsets[n / 2], e)) {
    return Acad::eNotApplicable;
  }
  const bool farther = p0.distanceTo(e) < e0.distanceTo(e);
  const double radius = drawingRadius();
  AcGePoint3d g;
  AcGePoint3d l;
  if (!RayOnCircle(e, radius, farther ? e0 : p0, g) || !RayOnCircle(e, radius, farther ? en : pn, l)) {
    return Acad::eNotApplicable;
  }
  // The order is part of the result: middle if asked for, start, end, then the texts. The start is
  // thus entry 1 with the middle and entry 0 without it, counted from what the caller already had
  // in the list.
  if (withMiddle) points.append(e + Turned(g - e, signedSweep(g - e, l - e) / 2.0));
  points.append(g);
  points.append(l);
  if (withTexts) {
    AcArray<Adesk::Int32> list;
    // Added and shown positions are left out, so the texts are laid out for the runs between
    // spacing changes alone.
    static_cast<void>(collectRuns(list, nullptr, /*addAddedPositions=*/false, /*addShownPositions=*/false));
    AcGePoint3dArray textPoints;
    static_cast<void>(layoutArcTexts(list, &textPoints));
    if (hasText()) points.append(textPoints);
  }
  return Acad::eOk;
}

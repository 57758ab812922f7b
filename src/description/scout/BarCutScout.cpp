// CBarCutScout: the segments and their construction, clearing and loading from a cut.
#include "description/scout/BarCutScout.h"

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/status/Status.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/scout/ScoutGeometry.h"
#include "ge/AcGeTol.h"

namespace {

// The source named in the assertion box of a wrong object.
constexpr const wchar_t* kScoutSource = L"Shared module\\Description\\Description_ARX\\BarCutScout";

// Drops the height, so that all segments lie in the XY plane: (3, 4, 7) becomes (3, 4, 0).
AcGePoint3d Flat(const AcGePoint3d& point) { return AcGePoint3d(point.x, point.y, 0.0); }

}  // namespace

ScoutSegment::ScoutSegment(const AcGePoint3d& point) : kind(kPoint), p1(Flat(point)) {}

// The ends are compared after flattening, so a piece running along Z, such as (1, 2, 0) to (1, 2,
// 9), becomes a point and p2 is not set.
ScoutSegment::ScoutSegment(const AcGePoint3d& start, const AcGePoint3d& end)
    : kind(Flat(start).isEqualTo(Flat(end)) ? kPoint : kStraight), p1(Flat(start)) {
  if (kind == kStraight) p2 = Flat(end);
}

ScoutSegment::ScoutSegment(const AcGePoint3d& start, const AcGePoint3d& between, const AcGePoint3d& end)
    : kind(kArc), p1(Flat(start)), p2(Flat(between)), p3(Flat(end)) {}

// Works on copies, since AcGePoint3d::transformBy changes the point it is called on. The result is
// flattened again because the matrix may tilt it out of the plane. The kind is kept, even when a
// straight segment's ends fall together after the move.
ScoutSegment ScoutSegment::transformedBy(const AcGeMatrix3d& matrix) const {
  ScoutSegment moved = *this;
  moved.p1 = Flat(AcGePoint3d(p1).transformBy(matrix));
  if (kind != kPoint) moved.p2 = Flat(AcGePoint3d(p2).transformBy(matrix));
  if (kind == kArc) moved.p3 = Flat(AcGePoint3d(p3).transformBy(matrix));
  return moved;
}

CBarCutScout::CBarCutScout() = default;

// The status is dropped; a failed load leaves the scout empty, so a caller that needs the reason
// uses load itself.
CBarCutScout::CBarCutScout(AcDbObjectId cutId) { static_cast<void>(load(cutId)); }

CBarCutScout::CBarCutScout(MoRcBarCut* cut) { static_cast<void>(loadFromCut(cut)); }

CBarCutScout::~CBarCutScout() { clear(); }

void CBarCutScout::clear() {
  segments_.clear();
  barTransforms_.clear();
  viewTransform_ = AcGeMatrix3d::kIdentity;
}

Acad::ErrorStatus CBarCutScout::load(AcDbObjectId cutId) {
  OpenedObject<AcDbObject> object(cutId, AcDb::kForRead);
  if (!object) {
    clear();
    return object.status();
  }
  MoRcBarCut* cut = MoRcBarCut::cast(object.get());
  if (cut == nullptr) {
    // Closed before the box comes up, so that the object is not held open meanwhile.
    object.close();
    FQ_ASSERTION_BOX(L"Wrong object type", kScoutSource, kScoutSource);
    clear();
    return status::kNothingDone;
  }
  return loadFromCut(cut);
}

// Tries up to three sources for the segments, each later one only while the list is still empty:
// what the cut draws, the shape with its straight pieces reduced to the cut point, and the plain
// shape. All failing returns come before the first segment is stored, so a failure leaves the
// scout cleared.
Acad::ErrorStatus CBarCutScout::loadFromCut(MoRcBarCut* cut) {
  clear();
  if (cut == nullptr) return status::kRefusedOrUnavailable;
  const MoRcBarRowCut* row = MoRcBarRowCut::cast(cut);

  // The placement of the reference bar: a row's first present position, else the cut's bar.
  AcGeMatrix3d placement;
  int reference = -1;
  if (row != nullptr) {
    AcArray<AcGeMatrix3d*> systems;
    row->positionSystems(systems);
    // Absent positions are skipped but still counted: with entries null, null, present, the
    // reference is 2, the index collectDrawnSegments later passes on.
    for (int i = 0; i < systems.length() && reference < 0; ++i) {
      if (systems[i] != nullptr) reference = i;
    }
    if (reference < 0) return status::kNoPositionRuns;
    // The position's system applies first, then the view transform.
    placement = cut->viewTransform() * *systems[reference];
  } else {
    placement = cut->totalTransform();
  }

  OpenedObject<MoRcBarDefinition> definition(cut->barDefinitionId(), AcDb::kForRead);
  if (!definition) return definition.status();

  // A bar seen edge-on is read from what the cut draws; a spatial bar never is.
  const AcGeVector3d xAxis = scout_geometry::Moved(AcGeVector3d::kXAxis, placement);
  const AcGeVector3d yAxis = scout_geometry::Moved(AcGeVector3d::kYAxis, placement);
  const AcGeVector3d zAxis = scout_geometry::Moved(AcGeVector3d::kZAxis, placement);
  // The bar's plane is edge-on when its X or Y axis runs along the view's Z, in either direction.
  // A plane merely tilted fails this test and is projected from its shape below.
  if (!zAxis.isParallelTo(AcGeVector3d::kZAxis) && !definition->isKindOf(MoRcBarDefinitionSpatial::desc()) &&
      (xAxis.isParallelTo(AcGeVector3d::kZAxis) || yAxis.isParallelTo(AcGeVector3d::kZAxis))) {
    collectDrawnSegments(*cut, reference);
  }
  if (row != nullptr && segments_.empty()) {
    AcGeVector3d shift;
    cut->cutPointShiftInView(shift);
    AcGePoint3d cutPoint;
    if (!shift.isZeroLength() && cut->cutPointInView(cutPoint) != 0) {
      collectShapeSegments(*definition, placement, &cutPoint);
    }
  }
  if (segments_.empty()) collectShapeSegments(*definition, placement, nullptr);

  if (row != nullptr) {
    collectBarTransforms(*row, placement);
  } else {
    viewTransform_ = placement;
  }
  return Acad::eOk;
}

// Both calls take index by reference and move it on, so the loop walks the segments without
// knowing their number. For a cut that is not a row, position is unused.
void CBarCutScout::collectDrawnSegments(const MoRcBarCut& cut, int position) {
  const MoRcBarRowCut* row = MoRcBarRowCut::cast(&cut);
  int index = 0;
  for (;;) {
    AcGePoint3d points[2];
    AcGeVector3d direction;
    const int before = index;
    const Acad::ErrorStatus status =
        row != nullptr ? row->positionSegment(points, direction, index, position)
                       : cut.segmentAt(points, direction, index, false);
    // kSinglePoint is a result too: only points[0] is used then. Any other status ends the walk
    // and keeps the segments collected so far.
    if (status != Acad::eOk && status != status::kSinglePoint) return;
    // An index that did not move means nothing more to read; without this test the loop would not
    // end.
    if (index == before) return;
    if (status == Acad::eOk) {
      segments_.push_back(std::make_unique<ScoutSegment>(points[0], points[1]));
    } else {
      segments_.push_back(std::make_unique<ScoutSegment>(points[0]));
    }
  }
}

void CBarCutScout::collectShapeSegments(MoRcBarDefinition& definition, const AcGeMatrix3d& placement,
                                        const AcGePoint3d* cutPoint) {
  MoRcBarVertexArray shape;
  definition.getShapeCopy(shape, nullptr, nullptr, nullptr, nullptr, nullptr);
  UnitsAndInputs units;
  AcGePoint3dArray points;
  std::vector<bool> arcStarts;
  for (int i = 0; i < shape.length(); ++i) {
    const MoRcBarVertex* vertex = shape.at(i);
    AcGePoint3d point = vertex->secondPoint;
    // Converted before the placement is applied, so that the placement's own translation is not
    // scaled.
    units.sizeForLoading(&point.x);
    units.sizeForLoading(&point.y);
    units.sizeForLoading(&point.z);
    points.append(point.transformBy(placement));
    arcStarts.push_back(vertex->arcStart != 0);
  }
  if (points.length() < 2) return;
  AcGePoint3d previous = points[0];
  for (int i = 1; i < points.length(); ++i) {
    // A mark on point i - 1 makes an arc of it and the next two points. With five points and the
    // mark on point 1, the result is straight 0-1, arc 1-2-3, straight 3-4. A mark with fewer than
    // two points after it is ignored.
    if (arcStarts[static_cast<std::size_t>(i - 1)] && i + 1 < points.length()) {
      segments_.push_back(std::make_unique<ScoutSegment>(previous, points[i], points[i + 1]));
      previous = points[i + 1];
      // Together with the loop's own step this passes the arc's end, which is already the next
      // start.
      ++i;
    } else if (cutPoint != nullptr) {
      segments_.push_back(std::make_unique<ScoutSegment>(*cutPoint));
      previous = *cutPoint;
    } else {
      segments_.push_back(std::make_unique<ScoutSegment>(previous, points[i]));
      previous = points[i];
    }
  }
}

// Each stored matrix carries the reference bar onto one position, so the segments are kept only
// once; for the reference position itself it is the identity.
void CBarCutScout::collectBarTransforms(const MoRcBarRowCut& cut, const AcGeMatrix3d& placement) {
  viewTransform_ = placement;
  AcGePoint3d origin;
  AcGeVector3d xAxis;
  AcGeVector3d yAxis;
  AcGeVector3d zAxis;
  scout_geometry::SystemOf(placement, origin, xAxis, yAxis, zAxis);
  AcArray<AcGeMatrix3d*> systems;
  cut.positionSystems(systems);
  for (const AcGeMatrix3d* system : systems) {
    if (system == nullptr) {
      // The null entry keeps index i of barTransforms_ equal to position i of the row.
      barTransforms_.push_back(nullptr);
      continue;
    }
    AcGePoint3d toOrigin;
    AcGeVector3d toX;
    AcGeVector3d toY;
    AcGeVector3d toZ;
    scout_geometry::SystemOf(cut.viewTransform() * *system, toOrigin, toX, toY, toZ);
    auto transform = std::make_unique<AcGeMatrix3d>();
    transform->setToAlignCoordSys(origin, xAxis, yAxis, zAxis, toOrigin, toX, toY, toZ);
    barTransforms_.push_back(std::move(transform));
  }
}

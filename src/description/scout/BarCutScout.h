// CBarCutScout: the flat geometry of one bar cut or bar row cut as its cut view shows it, built
// on the stack, loaded from one cut, asked and thrown away; it keeps no link to the cut. It
// answers where a bar is, which point of it lies nearest to a point, where a label or leader
// attaches, which bars of a row lie inside or cross a polygon, where a line meets the bars and
// how a point moves from one bar of a row to the others. Every point it holds has z = 0, in the
// drawing's coordinates where the view shows the cut.
//
// For a single cut the segments are the cut's bar; for a row cut they are the bar of the row's
// first present position (the reference bar), and one transform per position maps the
// reference bar onto that position's bar (none for an absent position).
//
// Statuses: status::kRefusedOrUnavailable (20092) for the questions of an empty scout and for a
// bar that is not present; status::kNoPositionRuns (153) for a row cut without a present
// position.
#pragma once
#include <memory>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

class AcGeLinearEnt3d;
class MoRcBarCut;
class MoRcBarDefinition;
class MoRcBarRowCut;

// One piece of a bar's outline in the view: a point (p1), a straight segment (p1 to p2) or an
// arc (p1 through p2 to p3). Unused points are zero; every constructor sets z to 0.
struct ScoutSegment {
  enum Kind : Adesk::Int32 { kPoint = 0, kStraight = 1, kArc = 2 };

  // A point.
  explicit ScoutSegment(const AcGePoint3d& point);
  // A straight segment; a point when the two are equal once flattened.
  ScoutSegment(const AcGePoint3d& start, const AcGePoint3d& end);
  // An arc from `start` through `between` to `end`.
  ScoutSegment(const AcGePoint3d& start, const AcGePoint3d& between, const AcGePoint3d& end);

  // The same segment with its points transformed (z set to 0 again).
  ScoutSegment transformedBy(const AcGeMatrix3d& matrix) const;

  Adesk::Int32 kind = kPoint;
  AcGePoint3d p1;
  AcGePoint3d p2;
  AcGePoint3d p3;
};

class CBarCutScout {
 public:
  // Empty.
  CBarCutScout();
  // Loaded from the cut of the id (load).
  explicit CBarCutScout(AcDbObjectId cutId);
  // Loaded from the open cut (loadFromCut).
  explicit CBarCutScout(MoRcBarCut* cut);
  virtual ~CBarCutScout();
  CBarCutScout(const CBarCutScout&) = delete;
  CBarCutScout& operator=(const CBarCutScout&) = delete;

  // Deletes every segment and bar transform; the view transform becomes the identity.
  void clear();
  // Opens the id for read and loads from it. The open's status (the scout cleared) when it
  // does not open; 1, with the assertion box "Wrong object type", for an object that is no bar
  // cut; else loadFromCut's answer.
  Acad::ErrorStatus load(AcDbObjectId cutId);
  // Loads from the open cut (cleared first): 0; 153 for a row cut without a present position;
  // the open status of the cut's bar definition when it does not open. The scout stays empty
  // on failure.
  Acad::ErrorStatus loadFromCut(MoRcBarCut* cut);

  // The point of the bars nearest to `point` (flattened) into `out`, with its distance and bar
  // index when asked. `onlyBar`, when given and present, restricts a row to that bar; an
  // absent one is ignored. `objectId` names the measured object: a variable bar (a cut of a
  // variable definition, or such a definition) is measured against its straight segments'
  // whole lines. 20092 without segments.
  Acad::ErrorStatus nearestPoint(const AcGePoint3d& point, AcGePoint3d& out, double* distance,
                                 Adesk::Int32* barIndex, const Adesk::Int32* onlyBar, AcDbObjectId objectId) const;
  // The reference point of a bar: the first segment's p1, for a row under bar `*bar`'s
  // transform. 20092 without segments, and for a row without `bar` or with one not below the
  // number of positions.
  Acad::ErrorStatus barPoint(AcGePoint3d& out, const Adesk::Int32* bar) const;
  // Where a label of bar `bar` attaches (-1 for a single cut): the middle of the first segment
  // that is not a point. 20092 without segments and for a bar that is not present.
  Acad::ErrorStatus labelPoint(AcGePoint3d& out, Adesk::Int32 bar) const;
  // One label point per present bar with its index (-1 for a single cut). Answers 0.
  Acad::ErrorStatus labelPoints(AcGePoint3dArray& points, AcArray<Adesk::Int32>* indices) const;
  // The polygon is closed (its last point joins its first) and convex, in either orientation.
  // A single cut: true when every segment lies inside. A row: appends each present bar whose
  // segments all lie inside; true when one was.
  bool barsInsidePolygon(const AcGePoint3dArray& polygon, AcArray<Adesk::Int32>& indices) const;
  // A single cut: true when a segment crosses the outline or lies inside. A row: appends each
  // present bar with such a segment; true when one was.
  bool barsCrossingPolygon(const AcGePoint3dArray& polygon, AcArray<Adesk::Int32>& indices) const;
  // Appends where the line meets the bars (only `*onlyBar` when given); true when `points`
  // holds any point afterwards.
  bool intersectWith(const AcGeLinearEnt3d& entity, AcGePoint3dArray& points, const Adesk::Int32* onlyBar) const;
  // Appends to `duplicates` each entry k whose cut and bar point equal those of an earlier
  // entry; entries whose bar cannot be located are passed over. The scout is loaded from each
  // cut in turn. Answers 0.
  Acad::ErrorStatus findDuplicates(const AcDbObjectIdArray& cutIds, const AcArray<Adesk::Int32>& barIndices,
                                   AcArray<Adesk::Int32>& duplicates);
  // The system of bar `bar` in the view: its transform times the view transform for a row
  // (false for a bar that is not present), else the view transform.
  bool barTransform(AcGeMatrix3d& out, Adesk::Int32 bar) const;
  // The point, taken on bar `bar`, at the same place on every present bar, with the indices.
  // Nothing for a single cut or a negative bar (0); 20092 for a bar that is not present.
  Acad::ErrorStatus copyPointToAllBars(const AcGePoint3d& point, Adesk::Int32 bar, AcGePoint3dArray& points,
                                       AcArray<Adesk::Int32>& indices) const;
  // The point moved from the coordinate system `system` into the system of bar `bar`
  // (barTransform), z 0. 20092 for a row bar that is not present.
  Acad::ErrorStatus mapPointIntoBar(const AcGePoint3d& point, const AcGeMatrix3d& system, AcGePoint3d& out,
                                    Adesk::Int32 bar) const;

  // What was loaded.
  int segmentCount() const { return static_cast<int>(segments_.size()); }
  const ScoutSegment& segmentAt(int i) const { return *segments_.at(static_cast<std::size_t>(i)); }
  // Positions of a row (absent ones included); 0 for a single cut.
  int positionCount() const { return static_cast<int>(barTransforms_.size()); }
  // The transform of position i, null for an absent one; i below positionCount().
  const AcGeMatrix3d* positionTransform(int i) const { return barTransforms_.at(static_cast<std::size_t>(i)).get(); }
  const AcGeMatrix3d& viewTransform() const { return viewTransform_; }

 private:
  // The segments from what the cut draws (a bar seen edge-on): for a row, what its position
  // `position` (the reference bar) draws.
  void collectDrawnSegments(const MoRcBarCut& cut, int position);
  // The segments from the definition's shape placed by `placement`; with a cut point, every
  // straight piece becomes that point.
  void collectShapeSegments(MoRcBarDefinition& definition, const AcGeMatrix3d& placement,
                            const AcGePoint3d* cutPoint);
  // The view transform and one transform per position of the row.
  void collectBarTransforms(const MoRcBarRowCut& cut, const AcGeMatrix3d& placement);
  // Bar `bar` is a present position of a row.
  bool isPresent(Adesk::Int32 bar) const;

  std::vector<std::unique_ptr<ScoutSegment>> segments_;
  std::vector<std::unique_ptr<AcGeMatrix3d>> barTransforms_;
  AcGeMatrix3d viewTransform_;
};

// MoRcBarReference: stretching. The stretch points of a plain bar are its vertices (arc middles
// included); STRETCH moves the chosen ones in the definition's shape, and the definition takes
// the new shape in place or hands it to an equal or a new definition. Springs, rings, the
// spatial shapes and the closed shapes 17 and 22 go to their shape editors.
//
// Stretching (subMoveStretchPointsAt marks the bar stretched and runs moveStretchPointsWorker, which the bar rows
// reach through their own stretch). The indices are positions in the stretch point list; the offset counts in the
// bar's plane (its part along the bar's Z axis dropped):
// - the working definition is opened (a dragged copy works on its private copy), its users counted; springs, rings
//   and the tabled spatial shapes go to their shape editors, the shape numbers 22 and 17 to theirs, each answering
//   the editor's status;
// - the indices are read ascending and each once (an index the shape lacks is passed over); every point chosen moves
//   the whole bar by the full offset, Z part included, and leaves the definition alone;
// - otherwise the chosen vertices move: a plain vertex by the offset; an arc's start or end reshapes its arc, which
//   keeps its other end and the tangent there and recomputes its middle (ReshapeArcByMovedPoints; a start that ends
//   an arc before also re-centres that arc's middle); an arc's middle moves only with its end. The first vertex
//   takes the insertion point along (not on a bar row of two vertices). The shape is re-based on its first vertex
//   and handed to the reshape step, which reshapes the definition in place, passes the bar to a new position number
//   (shared definition) or to an equal definition (erasing the old one when no bar uses it, keeping the lower number
//   and handing the per-formwork bar counts over), turns the bar so that the vertices not chosen stay in place, and
//   tells the cut views and the owner.
#include <algorithm>
#include <vector>

#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/PlacedShape.h"
#include "concrete/bar/placed/spatialgrips/SpatialGripTable.h"
#include "concrete/bar/placed/gripedit/WorkingDefinitionGuard.h"
#include "concrete/bar/shapes/ArcReshaping.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpring.h"

namespace {

// What a point is to the arcs of the shape. A vertex that ends one arc and starts the next is
// an arc start.
enum ArcMark : int { kPlain = 0, kArcStart = 1, kArcMiddle = 2, kArcEnd = 3 };

// The definition's shape as the stretch edits it (definition space, drawing units).
struct StretchShape {
  AcGePoint3dArray points;   // the vertex point of every vertex, arc middles included
  AcGePoint3dArray corners;  // the same without the arc middles
  std::vector<int> marks;    // one ArcMark per point
};

StretchShape ShapeOf(MoRcBarDefinition& definition) {
  MoRcBarVertexArray vertices;
  definition.getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  ScaleVerticesByUnits(vertices, /*toDrawingUnits=*/true);
  StretchShape shape;
  const int count = vertices.length();
  shape.marks.assign(static_cast<std::size_t>(count), kPlain);
  for (int i = 0; i < count; ++i) shape.points.append(vertices.at(i)->point);
  // Arc by arc along the segments, so that a later arc's start overwrites an earlier end.
  for (int i = 0; i < count; i = placed_shape::NextSegmentStart(vertices, i)) {
    if (!placed_shape::StartsWholeArc(vertices, i)) continue;
    shape.marks[static_cast<std::size_t>(i)] = kArcStart;
    shape.marks[static_cast<std::size_t>(i) + 1] = kArcMiddle;
    shape.marks[static_cast<std::size_t>(i) + 2] = kArcEnd;
  }
  for (int i = 0; i < count; ++i) {
    if (shape.marks[static_cast<std::size_t>(i)] != kArcMiddle) shape.corners.append(shape.points[i]);
  }
  return shape;
}

// The stretch points to move: ascending, each once, and only those the shape has. The walk
// below reads its neighbours in the list as the next entries, which needs that order.
std::vector<int> AscendingOnce(const AcDbIntArray& indices, int pointCount) {
  std::vector<int> selected;
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] >= 0 && indices[i] < pointCount) selected.push_back(indices[i]);
  }
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  return selected;
}

// The arc through three points reshaped by the moves given; the points come back moved.
void ReshapeArc(AcGePoint3d& start, AcGePoint3d& middle, AcGePoint3d& end, AcGeVector3d startMove,
                AcGeVector3d middleMove, AcGeVector3d endMove) {
  ReshapeArcByMovedPoints(start, middle, end, startMove, middleMove, endMove);
}

// Moves the selected points by `local`. A plain point moves alone; a point of an arc reshapes
// the arc, which keeps its unmoved end and its tangent there. An arc's neighbour that a rule
// takes along is not visited again.
void MoveSelectedPoints(StretchShape& shape, const std::vector<int>& selected, const AcGeVector3d& local) {
  AcGePoint3dArray& p = shape.points;
  const auto mark = [&](int index) { return shape.marks[static_cast<std::size_t>(index)]; };
  const auto isSelected = [&](int index) { return std::binary_search(selected.begin(), selected.end(), index); };
  const AcGeVector3d still;
  for (std::size_t entry = 0; entry < selected.size(); ++entry) {
    const int t = selected[entry];
    switch (mark(t)) {
      case kArcStart: {
        const AcGePoint3d before = p[t];
        const bool middleTaken = isSelected(t + 1);
        const bool endTaken = isSelected(t + 2) && mark(t + 2) == kArcEnd;
        if (middleTaken) ++entry;
        if (endTaken) ++entry;
        AcGePoint3d end = p[t + 2];
        ReshapeArc(p[t], p[t + 1], end, local, middleTaken ? local : still, isSelected(t + 2) ? local : still);
        if (endTaken) p[t + 2] = end;
        // The start also ends the arc before it: that arc's middle follows its moved end.
        if (t > 0 && mark(t - 1) == kArcMiddle && !isSelected(t - 1)) {
          AcGePoint3d start = p[t - 2];
          AcGePoint3d oldEnd = before;
          ReshapeArc(start, p[t - 1], oldEnd, still, still, local);
        }
        break;
      }
      case kArcMiddle: {
        // A middle moves only with its arc's end; alone it stays where it is.
        if (!isSelected(t + 1)) break;
        const bool endTaken = mark(t + 1) == kArcEnd;
        if (endTaken) ++entry;
        AcGePoint3d end = p[t + 1];
        ReshapeArc(p[t - 1], p[t], end, still, local, local);
        if (endTaken) p[t + 1] = end;
        break;
      }
      case kArcEnd:
        ReshapeArc(p[t - 2], p[t - 1], p[t], still, still, local);
        break;
      default:
        p[t] += local;
        break;
    }
  }
}

// The shape starts at the definition's origin again (the insertion point followed the first
// point), and goes back to definition units.
void Rebase(AcGePoint3dArray& points) {
  if (!points.isEmpty() && !points[0].isEqualTo(AcGePoint3d::kOrigin) &&
      points[0].distanceTo(AcGePoint3d::kOrigin) > 0.0) {
    const AcGeVector3d shift = points[0] - AcGePoint3d::kOrigin;
    for (int i = 0; i < points.length(); ++i) points[i] -= shift;
  }
  ScalePointsByUnits(points, /*toDrawingUnits=*/false);
}

}  // namespace

Acad::ErrorStatus MoRcBarReference::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  stretched_ = 1;
  return moveStretchPointsWorker(indices, offset);
}

Acad::ErrorStatus MoRcBarReference::moveStretchPointsWorker(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  // The offset in the bar's own plane (local) and back in the drawing without its part along
  // the bar's Z axis (inPlane).
  const AcGeMatrix3d placement = placementMatrix(0);
  const AcGeMatrix3d inverse = placement.inverse();
  AcGeVector3d local = inverse * offset;
  local.z = 0.0;
  const AcGeVector3d inPlane = placement * local;

  if (const Acad::ErrorStatus status = openWorkingDefinition(); status != Acad::eOk) return status;
  WorkingDefinitionGuard guard(*this);
  MoRcBarDefinition& definition = *workingDefinition();
  const DefinitionUsers users = collectDefinitionUsers(definition);

  // Springs, rings and the tabled spatial shapes are stretched as their grips are edited.
  using ShapeEditor = Acad::ErrorStatus (MoRcBarReference::*)(MoRcBarDefinition&, const AcDbIntArray&,
                                                              const AcGeVector3d&, const AcGeMatrix3d&,
                                                              const AcGeMatrix3d&, bool);
  ShapeEditor editor = nullptr;
  if (definition.isKindOf(MoRcBarDefinitionSpatial::desc())) {
    if (spatial_grips::FindSpatialShape(definition.shapeNumber()) != nullptr) {
      editor = &MoRcBarReference::moveSpatialGrips;
    }
  } else if (definition.isKindOf(MoRcBarDefinitionSpring::desc())) {
    editor = &MoRcBarReference::moveSpringGrips;
  } else if (definition.isKindOf(MoRcBarDefinitionRing::desc())) {
    editor = &MoRcBarReference::moveRingGrips;
  }
  if (editor != nullptr) {
    const Acad::ErrorStatus status = (this->*editor)(definition, indices, offset, inverse, placement, users.shared);
    closeWorkingDefinition();
    ownerChanged(nullptr, false);
    return status;
  }

  StretchShape shape = ShapeOf(definition);
  const int shapeNumber = definition.shapeNumber();
  if (shapeNumber == 22 || shapeNumber == 17) {
    const int cornerCount = shape.corners.length();
    const Acad::ErrorStatus status =
        shapeNumber == 22 ? moveGripsShape22(definition, cornerCount, placement, shape.points, shape.corners, indices,
                                             local, inPlane, users.shared)
                          : moveGripsShape17(definition, cornerCount, placement, shape.points, shape.corners, indices,
                                             local, inPlane, users.shared);
    closeWorkingDefinition();
    return status;
  }

  const int pointCount = shape.points.length();
  const std::vector<int> selected = AscendingOnce(indices, pointCount);
  // Every point inside the window: the bar moves as a whole, Z part included, and its
  // definition stays as it is.
  if (!selected.empty() && static_cast<int>(selected.size()) == pointCount) {
    setPosition(insertionPoint_ + offset);
    closeWorkingDefinition();
    ownerChanged(nullptr, false);
    return Acad::eOk;
  }

  // The insertion point sits on the first vertex and follows it; a bar row of two vertices
  // keeps its own.
  AcGePoint3d newInsertion = insertionPoint_;
  const bool twoVertexRow = isBarRow() && pointCount == 2;
  if (!selected.empty() && selected.front() == 0 && !twoVertexRow) newInsertion += inPlane;
  MoveSelectedPoints(shape, selected, local);
  Rebase(shape.points);
  return reshapeWorkingDefinition(shape.points, newInsertion, users.shared, ReshapeFinish::kStretch, &users);
}

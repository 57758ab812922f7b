// MoRcBarReference: grip editing of placed bars: the dispatch by definition kind, the whole
// move of a two-vertex bar by its midpoint, the closed shapes, the arc guard after a stretch
// and the general editor for shapes of straight and arc segments, ending in the reshape step.
//
// Grip editing (subMoveGripPointsAt, the hot grip indices and the total world offset): the offset is taken into
// definition space by the placement's inverse. The bar's definition is opened for write (a dragged copy without an
// id makes its private copy once and edits and draws that); spatial bars of the tabled numbers, springs and rings go
// to their editors, shapes 22 and 17 to theirs. A single two-vertex bar dragged by its midpoint moves as a whole.
// Right after a stretch, two neighbouring points of one arc dragged together change nothing. Otherwise the general
// editor works on the definition's vertex points (arc middles included):
// - a corner moves, a coincident corner of a closed shape with it (applied once); a move of the first point goes
//   into the insertion point; an arc's middle vertex follows onto the arc through its ends and old middle when some
//   arc lies before the corner;
// - a straight segment's middle moves the segment parallel to itself, its ends sliding along the neighbouring lines
//   (an end segment's free end stays on the perpendicular through it, the first segment's drag across it moves the
//   insertion point at once); a neighbour parallel to it keeps it in place; in a closed shape (ends meeting, or
//   first and last segments on one line) the segment at the other end moves along;
// - an arc's middle between two straight legs it is tangent to: a bend gets a new radius keeping both legs' lines
//   (the arc tangent to the legs and the dragged middle's line across the bend), a half turn slides along its legs
//   (a leg that would flip refuses it); an arc at an end of the shape, or one not tangent to its legs, moves its
//   middle vertex;
// - the centre grip, or every point hot, moves the bar as a whole. The changed vertices are listed in
//   MovedVertexIndices. The points are rebased onto the definition origin and handed to the reshape step: the
//   definition changes in place, or the bar moves to an equal definition (the old one erased when this bar was its
//   only user, its lower number taken over) or to a new one under a new number when it is shared; the bar then turns
//   with the definition's coordinate system so that what was not dragged stays where it was drawn, a variable-length
//   set is asked for a member of the new shape, and the views and the owner cut are told.
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/gripedit/GeneralGripEditor.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/gripedit/MovedVertexIndices.h"
#include "concrete/bar/placed/spatialgrips/SpatialGripTable.h"
#include "concrete/bar/placed/gripedit/WorkingDefinitionGuard.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpring.h"

namespace {

constexpr int kClosedShape22 = 22;
constexpr int kClosedShape17 = 17;
// On a two-vertex bar the grip after both ends is its midpoint.
constexpr int kTwoVertexMidpoint = 2;

enum class Editor { kSpatial, kSpring, kRing, kPlain };

Editor EditorFor(const MoRcBarDefinition& definition) {
  if (definition.isKindOf(MoRcBarDefinitionSpatial::desc()) &&
      spatial_grips::FindSpatialShape(definition.shapeNumber()) != nullptr) {
    return Editor::kSpatial;
  }
  // A spring is a ring too: it is asked first.
  if (definition.isKindOf(MoRcBarDefinitionSpring::desc())) return Editor::kSpring;
  if (definition.isKindOf(MoRcBarDefinitionRing::desc())) return Editor::kRing;
  return Editor::kPlain;
}

}  // namespace

Acad::ErrorStatus MoRcBarReference::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  MovedVertexIndices().setLogicalLength(0);
  const Adesk::Int32 wasStretched = stretched_;
  stretched_ = 0;

  const AcGeMatrix3d placement = placementMatrix(0);
  const AcGeMatrix3d inverse = placement.inverse();
  const AcGeVector3d localOffset = inverse * offset;
  const AcGeVector3d worldOffset = placement * localOffset;

  if (const Acad::ErrorStatus status = openWorkingDefinition(); status != Acad::eOk) return status;
  // Every path closes a definition opened for write; a dragged copy keeps its private one.
  WorkingDefinitionGuard guard(*this);
  MoRcBarDefinition& definition = *workingDefinition();
  const DefinitionUsers users = collectDefinitionUsers(definition);
  const bool isRow = isBarRow();

  // The editors of the special shapes; the views and the owner hear of the change.
  const auto finishShapeEditor = [&](Acad::ErrorStatus status) {
    closeWorkingDefinition();
    ownerChanged(nullptr, false);
    return status;
  };
  switch (EditorFor(definition)) {
    case Editor::kSpatial:
      return finishShapeEditor(moveSpatialGrips(definition, indices, offset, inverse, placement, users.shared));
    case Editor::kSpring:
      return finishShapeEditor(moveSpringGrips(definition, indices, offset, inverse, placement, users.shared));
    case Editor::kRing:
      return finishShapeEditor(moveRingGrips(definition, indices, offset, inverse, placement, users.shared));
    case Editor::kPlain:
      break;
  }

  MoRcBarVertexArray vertices;
  int shapeCode = -1;
  definition.getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, &shapeCode);
  ScaleVerticesByUnits(vertices, /*toDrawingUnits=*/true);
  general_grip_editor::ShapeLists lists = general_grip_editor::BuildShapeLists(vertices, shapeCode);
  const int cornerCount = lists.cornerCount();

  // A single two-vertex bar dragged by its midpoint moves as a whole; its definition stays.
  if (lists.points.length() == 2 && indices.length() == 1 && indices[0] == kTwoVertexMidpoint && !isRow) {
    transformBy(AcGeMatrix3d::translation(offset));
    closeWorkingDefinition();
    ownerChanged(nullptr, false);
    return Acad::eOk;
  }

  if (definition.shapeNumber() == kClosedShape22) {
    return moveGripsShape22(definition, cornerCount, placement, lists.points, lists.corners, indices, localOffset,
                            worldOffset, users.shared);
  }
  if (definition.shapeNumber() == kClosedShape17) {
    return moveGripsShape17(definition, cornerCount, placement, lists.points, lists.corners, indices, localOffset,
                            worldOffset, users.shared);
  }

  // Dragging two neighbouring points of one arc right after a stretch changes nothing.
  if (wasStretched == 1 && general_grip_editor::HotPointsShareAnArc(lists, indices)) return Acad::eOk;

  general_grip_editor::GeneralGripEditor editor(*this, lists, placement, localOffset, insertionPoint_, isRow);
  editor.apply(indices);

  // The shape starts at the definition origin again: every move of point 0 went into the
  // insertion point.
  AcGePoint3dArray& points = lists.points;
  if (!points.isEmpty() && points[0].distanceTo(AcGePoint3d::kOrigin) > 0.0) {
    const AcGeVector3d rebase = AcGePoint3d::kOrigin - points[0];
    for (int i = 0; i < points.length(); ++i) points[i] += rebase;
  }
  ScalePointsByUnits(points, /*toDrawingUnits=*/false);
  return reshapeWorkingDefinition(points, editor.newInsertion(), users.shared, ReshapeFinish::kGripEdit, &users);
}

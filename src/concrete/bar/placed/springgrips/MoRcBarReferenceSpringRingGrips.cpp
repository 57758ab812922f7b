// MoRcBarReference: grip editing of springs and rings. Seen along their axis or from the side
// they offer two grips; with both hot, or seen in any other view, the bar moves as a whole.
// Otherwise the dragged grip moves the definition's construction points (a ring's diameter, a
// spring's radius and height) and the reshape step hands them to the definition; the bar's
// insertion point follows where the grip that was not dragged must stay in place.
//
// Spring, ring and closed-shape grip editors (called by the grip move and the stretch with the hot indices and the
// drag; each ends in the reshape step and answers the definition's status):
// - springs and rings (moveSpringGrips, moveRingGrips): as many hot grips as the view offers (2 along or across the
//   Z axis, else 0) move the bar as a whole (0). Along the axis a ring's grip 0 changes the diameter about the fixed
//   centre, a spring's its radius; grip 1 (the centre) moves the bar across the axis and answers 0 without a reshape
//   — on a bar row it does nothing. From the side a spring's top grip changes the height, its foot grip too with the
//   bar following so that the top stays; a ring's edge grip changes the diameter to the new distance of the two edge
//   grips and moves the bar by half the drag, so the other edge stays. No construction points: 3;
// - shape 22 (moveGripsShape22, six points; the first leg and the closing leg on one line, the closing leg reaching
//   past corner 1 by its overhang): corners, segment middles and the centre grip by their rules; the first leg is
//   never shortened by its length or more; the end of the closing leg pulled back past corner 1 stops on it; an edit
//   that leaves the closing leg no longer than its overhang at the start answers 20092 with nothing applied; a
//   closing leg that does not meet segment 1-2's line answers 3;
// - shape 17 (moveGripsShape17, eleven or nine points: an oval with one end bent twice): corners and straight
//   middles resize it symmetrically about its other side, arc middles move their end along the length; the centre
//   grip alone (or every point hot) moves the bar and the reshape answers 25. Among other hot grips the centre grip
//   ends the edit: the bar takes its new insertion point moved by the drag and 0 is answered without a reshape
//   (shape 22 likewise).
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/placed/gripedit/EditedShapePoints.h"
#include "concrete/bar/placed/MoRcBarReference.h"

namespace {

constexpr int kSpringPoints = 3;
constexpr int kRingPoints = 2;

using edited_shape::WithoutComponentAlong;

// How the bar is seen: along its Z axis, from the side (the view across Z), or neither. The
// same tests decide the grips the bar offers.
enum class Seen { kAlongAxis, kFromSide, kOblique };

Seen HowSeen(const AcGeVector3d& zAxis, const AcGeVector3d& view) {
  if (zAxis.isZeroLength() || view.isZeroLength()) return Seen::kOblique;
  if (view.isParallelTo(zAxis)) return Seen::kAlongAxis;
  if (view.isPerpendicularTo(zAxis)) return Seen::kFromSide;
  return Seen::kOblique;
}

// The definition's construction points in drawing units (a ring: the ends of a diameter; a
// spring: a point on its first turn, the centre of its foot and the centre of its top).
AcGePoint3dArray ConstructionPoints(MoRcBarDefinition& definition) {
  MoRcBarVertexArray vertices;
  definition.getGeometryCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  ScaleVerticesByUnits(vertices, /*toDrawingUnits=*/true);
  AcGePoint3dArray points;
  for (int i = 0; i < vertices.length(); ++i) points.append(vertices.at(i)->point);
  return points;
}

// The drag as the table rows read it, in definition space: seen along the axis only its part
// across the axis, seen from the side only its part across the view, else nothing.
AcGeVector3d DefinitionDrag(Seen seen, const AcGeVector3d& offset, const AcGeVector3d& zAxis,
                            const AcGeVector3d& view, const AcGeMatrix3d& inverse) {
  AcGeVector3d drag;
  if (seen == Seen::kAlongAxis) drag = WithoutComponentAlong(offset, zAxis);
  if (seen == Seen::kFromSide) drag = WithoutComponentAlong(offset, view);
  return inverse * drag;
}

bool IsBarRow(const MoRcBarReference& bar) { return bar.isBarRow(); }

}  // namespace

Acad::ErrorStatus MoRcBarReference::moveSpringGrips(MoRcBarDefinition& definition, const AcDbIntArray& indices,
                                                    const AcGeVector3d& offset, const AcGeMatrix3d& inverse,
                                                    const AcGeMatrix3d& placement, bool shared) {
  AcGeVector3d view;
  viewDirection(view);
  if (indices.length() == springGripCount(definition, placement, view)) {
    subTransformBy(AcGeMatrix3d::translation(offset));
    return Acad::eOk;
  }
  AcGePoint3dArray points = ConstructionPoints(definition);
  if (points.length() < kSpringPoints) return Acad::eInvalidInput;

  const Seen seen = HowSeen(zAxis_, view);
  const AcGeVector3d drag = DefinitionDrag(seen, offset, zAxis_, view, inverse);
  // The bar's axis and the direction across the view, both in definition space.
  const AcGeVector3d axis = inverse * zAxis_;
  const AcGeVector3d across = seen == Seen::kFromSide ? inverse * zAxis_.crossProduct(view) : AcGeVector3d();
  AcGePoint3d newInsertion = insertionPoint_;
  for (int i = 0; i < indices.length(); ++i) {
    const int index = indices[i];
    if (seen == Seen::kAlongAxis && index == 0) {
      // A point on the first turn: the radius follows it.
      points[0] += drag;
    } else if (seen == Seen::kAlongAxis && index == 1) {
      // The centre seen along the axis moves the bar; a bar row keeps its bars where they are.
      if (IsBarRow(*this)) return Acad::eOk;
      newInsertion += WithoutComponentAlong(placement * WithoutComponentAlong(drag, axis), view);
      setPosition(newInsertion);
      return Acad::eOk;
    } else if (seen == Seen::kFromSide && (index == 0 || index == 1)) {
      // The drag along the axis changes the height: the top follows the top grip; the foot grip
      // moves the bar and the top back by as much, so that the top stays where it was drawn.
      const AcGeVector3d along = WithoutComponentAlong(drag, across);
      if (index == 0) {
        points[2] -= along;
        newInsertion += WithoutComponentAlong(placement * along, view);
      } else {
        points[2] += along;
      }
    }
  }
  edited_shape::RebaseAndScaleBack(points);
  return reshapeWorkingDefinition(points, newInsertion, shared, ReshapeFinish::kShapeEditor);
}

Acad::ErrorStatus MoRcBarReference::moveRingGrips(MoRcBarDefinition& definition, const AcDbIntArray& indices,
                                                  const AcGeVector3d& offset, const AcGeMatrix3d& inverse,
                                                  const AcGeMatrix3d& placement, bool shared) {
  AcGeVector3d view;
  viewDirection(view);
  if (indices.length() == ringGripCount(definition, placement, view)) {
    subTransformBy(AcGeMatrix3d::translation(offset));
    return Acad::eOk;
  }
  AcGePoint3dArray points = ConstructionPoints(definition);
  if (points.length() < kRingPoints) return Acad::eInvalidInput;

  const Seen seen = HowSeen(zAxis_, view);
  const AcGeVector3d drag = DefinitionDrag(seen, offset, zAxis_, view, inverse);
  const AcGeVector3d axis = inverse * zAxis_;
  // The centre, the direction of the diameter and the radius, as the ring was before the drag.
  const AcGePoint3d centre = points[0] + (points[1] - points[0]) / 2.0;
  const AcGeVector3d diameter = (points[0] - points[1]).normal();
  const double radius = points[0].distanceTo(points[1]) / 2.0;
  AcGePoint3d newInsertion = insertionPoint_;
  for (int i = 0; i < indices.length(); ++i) {
    const int index = indices[i];
    if (seen == Seen::kAlongAxis && index == 0) {
      // The ring keeps its centre; its radius becomes the distance of the dragged point.
      const double newRadius = (points[0] + drag).distanceTo(centre);
      points[0] = centre + diameter * newRadius;
      points[1] = centre - diameter * newRadius;
    } else if (seen == Seen::kAlongAxis && index == 1) {
      if (IsBarRow(*this)) return Acad::eOk;
      newInsertion += WithoutComponentAlong(offset, zAxis_);
      setPosition(newInsertion);
      return Acad::eOk;
    } else if (seen == Seen::kFromSide && (index == 0 || index == 1)) {
      // Edge-on the grips are the ends of the edge across the view: the dragged one moves, the
      // other stays; the diameter is their new distance and the centre moves by half the drag.
      const AcGeVector3d edge = (inverse * zAxis_.crossProduct(view)).normal();
      AcGePoint3d first = centre - edge * radius;
      AcGePoint3d second = centre + edge * radius;
      if (index == 1) {
        first += drag;
      } else {
        second += drag;
      }
      const double newRadius = first.distanceTo(second) / 2.0;
      points[0] = centre + diameter * newRadius;
      points[1] = centre - diameter * newRadius;
      newInsertion += WithoutComponentAlong(placement * WithoutComponentAlong(drag / 2.0, axis), view);
    }
  }
  edited_shape::RebaseAndScaleBack(points);
  return reshapeWorkingDefinition(points, newInsertion, shared, ReshapeFinish::kShapeEditor);
}

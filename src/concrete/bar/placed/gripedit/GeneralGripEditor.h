// GeneralGripEditor: the grip editor of plain bars made of straight and arc segments. It moves
// the definition's vertex points in definition space (drawing units) by the hot grips and keeps
// the bar's new insertion point, so that what was not dragged stays where it was drawn. Every
// point it changes is recorded in MovedVertexIndices.
//
// Grips of a shape of k corners: 0 .. k-1 the corners, k + s the middle of segment s, 2k-1 the
// centre (more than two vertices); on a two-vertex bar grip 2 is its midpoint.
#pragma once
#include "base/AcArray.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class MoRcBarReference;

namespace general_grip_editor {

// The working lists of one grip move, built from the definition's vertices.
struct ShapeLists {
  AcGePoint3dArray points;       // every vertex point in order, arc middles included
  AcGePoint3dArray corners;      // the start point of every segment, then the last point
  AcArray<Adesk::Int32> kinds;   // per segment: 1 when it is an arc, else 0
  AcArray<Adesk::Int32> onArc;   // per point: 1 for the start, middle and end of an arc
  Adesk::Int32 shapeCode = -1;   // the definition's shape code

  int cornerCount() const { return corners.length(); }
  // The position in `points` of the first point of segment (or corner) n.
  int pointOfCorner(int n) const;
  bool isArc(int segment) const { return segment >= 0 && segment < kinds.length() && kinds[segment] == 1; }
  bool isStraight(int segment) const { return segment >= 0 && segment < kinds.length() && kinds[segment] == 0; }
};

ShapeLists BuildShapeLists(const MoRcBarVertexArray& vertices, Adesk::Int32 shapeCode);

// The guard after a stretch: whether, taking the hot indices as point positions, a hot point of
// an arc has a hot neighbour on an arc too (dragging two points of one arc together).
bool HotPointsShareAnArc(const ShapeLists& lists, const AcDbIntArray& indices);

// The middle of the three samples of the circular arc through the points; false when the points
// make no arc (two of them equal, or all three on a line).
bool ArcMiddleSample(const AcGePoint3d& start, const AcGePoint3d& through, const AcGePoint3d& end,
                     AcGePoint3d& middle);

class GeneralGripEditor {
 public:
  // `placement` maps definition space into the drawing; `localOffset` is the drag offset taken
  // into definition space. A bar row keeps its insertion point where a single bar moves it.
  GeneralGripEditor(MoRcBarReference& bar, ShapeLists& lists, const AcGeMatrix3d& placement,
                    const AcGeVector3d& localOffset, const AcGePoint3d& insertion, bool barRow);
  GeneralGripEditor(const GeneralGripEditor&) = delete;
  GeneralGripEditor& operator=(const GeneralGripEditor&) = delete;

  // Works through the hot grips in order while fewer of them are left than there are points;
  // all points hot moves the bar as a whole.
  void apply(const AcDbIntArray& indices);
  const AcGePoint3d& newInsertion() const { return insertion_; }

 private:
  enum class Outcome { kGoOn, kStop };

  void moveCorner(int corner);
  Outcome moveSegmentMiddle(int segment);
  Outcome moveArcMiddle(int segment);
  // The middle of a bend between two straight legs: a new radius keeping both legs' lines.
  Outcome refitBend(int first, const AcGePoint3d& centre, const AcGeVector3d& normal, const AcGeVector3d& startTangent,
                    const AcGeVector3d& endTangent);
  void slideHalfTurn(int first, const AcGeVector3d& normal, const AcGeVector3d& startTangent,
                     const AcGeVector3d& before, const AcGeVector3d& after);
  void moveStraightMiddle(int segment);
  void moveCentre();

  void movePoint(int position, const AcGeVector3d& by);
  void setPoint(int position, const AcGePoint3d& point);
  void moveInsertion(const AcGeVector3d& localVector);
  bool isHot(int index) const { return hot_.contains(index); }
  AcGeVector3d worldOffset() const;

  MoRcBarReference& bar_;
  ShapeLists& lists_;
  const AcGeMatrix3d placement_;
  AcGeVector3d offset_;  // in definition space; a half turn reduces it for the rest of the call
  AcGePoint3d insertion_;
  const bool barRow_;
  AcDbIntArray hot_;     // the working copy of the hot grips
};

}  // namespace general_grip_editor

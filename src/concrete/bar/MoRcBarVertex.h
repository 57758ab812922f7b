// MoRcBarVertex: one vertex of a bar shape, its rounded position, its arc and boundary marks,
// its bend, the offset that anchors the shape and the ring of points around it that the tube
// drawing uses. Heap objects, owned by a MoRcBarVertexArray.
#pragma once
#include <memory>

#include "base/AdeskTypes.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcGeMatrix3d;

class MoRcBarVertex {
 public:
  // halfBend is bend / 2.0; secondPoint (0,0,0), no ring points, work vectors zero.
  MoRcBarVertex(const AcGePoint3d& point, const AcGeVector3d& direction, double lengthValue,
                Adesk::Boolean arcStart, Adesk::Boolean secondFlag, double bend, double angleValue);
  // Copies every field; the ring points become a list of the vertex's own.
  MoRcBarVertex(const MoRcBarVertex& other);
  MoRcBarVertex& operator=(const MoRcBarVertex&) = delete;
  // Releases the ring points.
  virtual ~MoRcBarVertex();

  // Gives this vertex its own copy of the other's ring points, or none when it has none.
  virtual void copyPointArray(const MoRcBarVertex& other);

  // 1 or 0, tested in this order: the points (when comparePoint), the second points (when
  // compareSecondPoint) under the global tolerance, the arc marks (when compareArcStart);
  // then the half bends, compared exactly (so NaN never equals NaN).
  Adesk::Boolean isEqual(const MoRcBarVertex& other, Adesk::Boolean compareArcStart,
                         Adesk::Boolean comparePoint, Adesk::Boolean compareSecondPoint) const;
  // 1 when the arc marks are the same and the half bends exactly equal.
  Adesk::Boolean isSameKind(const MoRcBarVertex& other) const;
  // Moves point, secondPoint, direction and the ring points; the numbers and work vectors stay.
  void transformBy(const AcGeMatrix3d& matrix);

  AcGePoint3d point;
  // The rounded position: the bend recompute starts it at point and moves it.
  AcGePoint3d secondPoint;
  // This vertex starts an arc through it and the next two vertices.
  Adesk::Boolean arcStart = Adesk::kFalse;
  // The vertex is placed by a boundary (slides along its incoming segment when fitted).
  Adesk::Boolean secondFlag = Adesk::kFalse;
  double halfBend = 0.0;
  double angleValue = 0.0;
  // With lengthValue, the offset of the segment: secondPoint + lengthValue * direction lies on
  // the line or arc the segment is offset to. Zero when the vertex has no direction.
  AcGeVector3d direction;
  // Above 1e-10 it marks the vertex that anchors the shape in the bend recompute.
  double lengthValue = 0.0;
  // The ring of the tube drawing, or null.
  std::unique_ptr<AcGePoint3dArray> points;
  // The ring's axis, its first direction and their cross product; copied, never filed.
  AcGeVector3d workVector1;
  AcGeVector3d workVector2;
  AcGeVector3d workVector3;
};

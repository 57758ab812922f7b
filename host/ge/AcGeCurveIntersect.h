// Intersection of any two of the library's 3-D curves (lines, rays, segments, circular arcs,
// elliptical arcs), with the platform's extension choices, and the same seen along a direction
// (projected onto a plane).
#pragma once
#include "ge/AcGeCurve3d.h"
#include "ge/AcGePlane.h"

namespace AcGe {
// The numbers are the platform's intersection types.
enum ExtendType { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };
}  // namespace AcGe

// A heap copy of the curve, unbounded: a linear entity becomes its infinite line, an arc its
// full circle, an elliptical arc its full ellipse. The caller deletes it.
AcGeCurve3d* acgeExtendedCurve(const AcGeCurve3d& curve);

// Appends the points where the two curves meet (a linear pair: one point when they meet, none
// when parallel); "this" is the first curve, "the argument" the second. Points from a linear
// entity come in its parameter order; duplicates within tol are dropped. Answers the number
// of points appended.
int acgeIntersectCurves(const AcGeCurve3d& thisCurve, const AcGeCurve3d& argCurve, AcGe::ExtendType extend,
                        AcGePoint3dArray& points, const AcGeTol& tol = AcGeContext::gTol);

// As above after projecting both curves onto the plane along its normal; each point is given on
// the first curve (extended when the type extends it): the point of it that projects onto the
// meeting point. Answers the number of points appended.
int acgeIntersectCurvesProjected(const AcGeCurve3d& thisCurve, const AcGeCurve3d& argCurve, const AcGePlane& plane,
                                 AcGe::ExtendType extend, AcGePoint3dArray& points,
                                 const AcGeTol& tol = AcGeContext::gTol);

// The curve projected onto the plane along a direction: a linear entity stays one (null when
// it runs along the direction), an arc or ellipse becomes an elliptical arc or, seen edge-on,
// a segment. The caller deletes it.
AcGeCurve3d* acgeProjectCurve(const AcGeCurve3d& curve, const AcGePlane& plane, const AcGeVector3d& direction,
                              const AcGeTol& tol = AcGeContext::gTol);

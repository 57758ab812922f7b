// The geometry of cutting a formwork: the rectangle of the box's section by a plane, its trim
// between two points of the cut line, the axes of a new cut from its template's type and the
// type that the axes of a cut give. Plain functions on points and vectors; the formwork's
// cutting operations (MoRcFormworkCutting.cpp) put them together.
#pragma once
#include <array>

#include "base/AdeskTypes.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

using FormworkCorners = std::array<AcGePoint3d, 8>;
using SectionRectangle = std::array<AcGePoint3d, 4>;

// The rectangle bounding the section of the box by the plane through `origin` spanned by the
// (unit, perpendicular) axes x and y: the points where the twelve box edges cross the plane
// (0.00001), or with three points or fewer the eight corners projected onto it along z, span
// the smallest and largest coordinates s0..s1 along x and t0..t1 along y. The rectangle is
// (s0, t0), (s0, t1), (s1, t1), (s1, t0), in world coordinates.
SectionRectangle FormworkSectionRectangle(const FormworkCorners& corners, const AcGePoint3d& origin,
                                          const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                          const AcGeVector3d& zAxis);

// Trims the rectangle at two points of the line it was cut along: of its edges R0R1, R1R2,
// R2R3, R3R0 the first parallel to the line through the points is E1, the last other parallel
// one E2, and D is the direction of the first edge that is not parallel. The lines through
// the first and the second point along D meet E1 and E2 in the new corners (E1, first),
// (E2, first), (E2, second), (E1, second), turned so that the one nearest to the old R0 comes
// first. Without E1, E2 or D the rectangle stays.
void TrimSectionRectangle(SectionRectangle& rectangle, const AcGePoint3d& first, const AcGePoint3d& second);

// The axes of a new cut from p1 to p2 (d = p2 - p1) across a template of the type with the Z
// axis templateZ, each normalised, and the direction that the outline lines across the cut
// take:
//   type 0 or 3: X d, Y Z_t, direction Z_t;
//   type 1 across x: X d, Y -Z_t; along y: X -Z_t, Y d; direction -Z_t in both;
//   type 2: X Z_t, Y d, direction Z_t.
// Z is X x Y. Another type leaves the three axes (and the direction) zero.
void CutAxesForKind(const AcGeVector3d& templateZ, const AcGePoint3d& p1, const AcGePoint3d& p2, Adesk::Int32 type,
                    bool alongY, AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& zAxis,
                    AcGeVector3d& outlineDirection);

// The type of a cut with these axes: 0 when they are parallel to the world X, Y, Z axes, 1
// when to X, Z, Y, 2 when to Y, Z, X, otherwise 3.
Adesk::Int32 CutTypeFromAxes(const AcGeVector3d& xAxis, const AcGeVector3d& yAxis, const AcGeVector3d& zAxis);

// Helpers over 3-D circular arcs: the middle sample, the sharp corner that an arc rounds off,
// the tangent that points out of the arc, and the arc of a bulge. Failures are statuses:
// Acad::ePointNotOnEntity (155) when the point has no tangent or corner, Acad::eInvalidInput
// (3) when a bulge gives no arc; the outputs then keep their old values.
#pragma once
#include "db/AcDbCore.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// The middle one of three samples evenly spaced by parameter (start, middle, end). A
// degenerate arc gives no samples and leaves the point as it was.
void ArcMidPoint(const AcGeCircArc3d& arc, AcGePoint3d& midPoint);

// The corner that the arc rounds off, seen from a point of the arc: for less than half a
// circle the meeting point of the tangents at the two ends (on the line from the centre
// through the middle), for half a circle or more the point one radius along the tangent.
Acad::ErrorStatus ArcCornerPoint(const AcGeCircArc3d& arc, const AcGePoint3d& pointOnArc, AcGePoint3d& corner);

// The unit tangent at a point of the arc, turned to point out of the arc: against the
// parameter direction in the first half of the arc, along it from the middle on.
Acad::ErrorStatus ArcOutwardTangent(const AcGeCircArc3d& arc, const AcGePoint3d& pointOnArc, AcGeVector3d& direction);

// The arc from start to end with the bulge tan(sweep / 4) read in the XY plane; its middle
// point takes the mean Z of the two ends.
Acad::ErrorStatus ArcFromBulge(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcGeCircArc3d& arc);

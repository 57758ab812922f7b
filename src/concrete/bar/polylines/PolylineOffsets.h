// Parallel copies of bar paths: a polyline offset to the side of a point (bar rows laid through
// a picked point), with its ends brought back onto the source's end perpendiculars. Every
// polyline handed back is outside the database and belongs to the caller.
#pragma once
#include "base/AcadErrorStatus.h"
#include "ge/AcGePoint3d.h"

class AcDbPolyline;

// The copy of the polyline that runs through `through`, at the distance from `reference` to
// the through point's foot on the plane of the polyline's normal at `reference`, lifted off
// that plane as far as the through point lies above it. The result is open (a closed result
// repeats its first point at the end); its length is written when `length` is given.
// - status::kRefusedOrUnavailable for no polyline, or when no offset polyline can be made;
// - a through point within 0.01 of the reference point: an open copy, not lifted, no length;
//   a copy that cannot be created: the error box (line 545) and eOutOfMemory;
// - eInvalidInput when no side of the first segment leads through the point, or when the
//   offset cannot be extended to the source's end perpendiculars (no result then);
// - with `strict`, an open result whose vertex count differs from the source's: eInvalidInput,
//   the result handed back all the same (not lifted).
Acad::ErrorStatus OffsetPolylineThroughPoint(const AcDbPolyline* polyline, const AcGePoint3d& reference,
                                             const AcGePoint3d& through, AcDbPolyline*& result, double* length,
                                             bool strict);

// Chooses the sign of `distance` (kept or negated) so that the polyline's first segment,
// offset by it, runs through `target` (within a tenth of the distance). eInvalidInput when
// neither side does (the distance is left negated) or the first segment cannot be built;
// another failing offset answers its status.
Acad::ErrorStatus OffsetSideFromFirstSegment(const AcDbPolyline* polyline, const AcGePoint3d& target,
                                             double& distance, bool strict);

// The first polyline of the platform's offset curves at the signed distance (positive to the
// right of the direction of travel), at the source's elevation. With `strict` only a polyline
// with the source's vertex count is taken. The copy's or the offset's failing status;
// status::kRefusedOrUnavailable for no polyline or no curves; eInvalidInput when no curve is taken.
Acad::ErrorStatus OffsetPolyline(const AcDbPolyline* polyline, double distance, AcDbPolyline*& result, bool strict);

// Brings the ends of the offset onto the lines through the source's first and last vertex
// square to the source there: each end segment taken whole (a line, an arc's circle; the
// nearer of two points) is extended or cut back to that line. A closed offset is opened and
// repeats its first point. eInvalidInput when an end line does not meet its segment; the
// extension's failing status; status::kRefusedOrUnavailable for a missing polyline.
Acad::ErrorStatus ExtendOffsetToSourceEnds(const AcDbPolyline* source, AcDbPolyline* offset);

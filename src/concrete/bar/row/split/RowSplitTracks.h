// The geometry that finds where a row is split: tracks along which one point of the bar shape
// runs from bar to bar, where a cutting line or curve crosses such a track, and how a station
// on a track becomes a station on the row's path. Every track is built for one split only and
// belongs to the caller.
#pragma once
#include <memory>

#include "base/AcadErrorStatus.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbCurve;
class AcDbPolyline;
class MoRcBarDefinition;
class MoRcBarRowReference;

namespace row_split {

// Two stations closer than this are one; a station this close to a path end is at the end.
constexpr double kStationTolerance = 1e-6;
// Where the search for the smallest station starts.
constexpr double kLargestStation = 1.7976931348623157e308;

// Whether a copy of the path moved sideways keeps the path's stations for the bars: the row has
// a fixed angle, or its path is straight.
bool MovedCopyKeepsStations(const MoRcBarRowReference& row);

// The plane of the row's path; a straight path has none of its own and gives the plane of its
// polyline's normal. False without a path.
bool PathPlaneOf(const MoRcBarRowReference& row, AcGePlane& plane);

// The length of the row's path and the path point at a station; the curve's status.
Acad::ErrorStatus PathLengthOf(const MoRcBarRowReference& row, double& length);
Acad::ErrorStatus PathPointAt(const MoRcBarRowReference& row, double station, AcGePoint3d& point);

// The distance along the curve from its start to a point on it; the curve's status.
Acad::ErrorStatus StationOnCurve(const AcDbCurve& curve, const AcGePoint3d& point, double& station);

// The track through `point` of a row whose bars keep their shape: the path moved by the vector
// from its point nearest to `point` (extended) to `point` when a moved copy keeps the stations,
// else the path's parallel through `point` offset from its first vertex (strict: the parallel
// must have the path's vertex count). The status of the copy or the offset; no track on failure.
Acad::ErrorStatus TrackThroughPoint(const MoRcBarRowReference& row, const AcGePoint3d& point, bool strict,
                                    std::unique_ptr<AcDbPolyline>& track);

// The track of shape vertex `vertexIndex` over every bar of the row, each bar's vertex for its
// variant placed in the drawing and projected on `plane`, in bar order. 3 when a bar has no
// such vertex or fewer than two bars give one; the status of a shape or placement query.
Acad::ErrorStatus VertexTrack(const MoRcBarRowReference& row, const MoRcBarDefinition& definition, int vertexIndex,
                              const AcGePlane& plane, std::unique_ptr<AcDbPolyline>& track);

// Where the cutting plane crosses the track: the plane is met with the track's plane and the
// line found with the track's segments in order, the first segment that meets it counting (of
// an arc's two crossings the one nearer to `nearTo`). The station of the crossing on the track;
// false when there is none.
bool CrossTrack(const AcGePlane& cuttingPlane, const AcDbPolyline& track, const AcGePoint3d& nearTo, double& station);

// The station on the row's path of the bar that stands at `trackStation` on the track: the
// plane of that bar (normal to the track's tangent there, or with a fixed angle to the fixed bar
// direction) met with the path's plane, and that line with the path (of an arc's two crossings
// the nearer). 3 when the track is too short, the planes do not meet or the line misses the
// path; the status of a failing curve query.
Acad::ErrorStatus MapToPath(const MoRcBarRowReference& row, const AcDbPolyline& track, double trackStation,
                            double& pathStation);

}  // namespace row_split

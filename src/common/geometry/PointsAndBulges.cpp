// Segments as points and bulges.
#include "common/geometry/PointsAndBulges.h"

#include "db/entities/AcDbPolyline.h"

// Flattens a polyline or a line segment into parallel point and bulge lists. The polyline loop
// ends only when getPointAt refuses an index, so the status returned is never eOk, even after
// every vertex was read.
Acad::ErrorStatus PolylineToPointsBulges(const AcDbPolyline& polyline, AcGePoint3dArray& points,
                                         AcGeDoubleArray& bulges) {
  for (unsigned int index = 0;; ++index) {
    AcGePoint3d point;
    const Acad::ErrorStatus status = polyline.getPointAt(index, point);
    if (status != Acad::eOk) return status;
    double bulge = 0.0;
    polyline.getBulgeAt(index, bulge);
    points.append(point);
    bulges.append(bulge);
  }
}

void LineSegToPointsBulges(const AcGeLineSeg3d& segment, AcGePoint3dArray& points, AcGeDoubleArray& bulges) {
  points.append(segment.startPoint());
  points.append(segment.endPoint());
  bulges.append(0.0);
  // The end point gets a bulge too, which keeps both lists equally long.
  bulges.append(0.0);
}

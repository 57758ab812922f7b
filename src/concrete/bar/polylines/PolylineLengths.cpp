// Path lengths.
#include "concrete/bar/polylines/PolylineLengths.h"

#include <cmath>

#include "concrete/bar/polylines/PolylineVertices.h"
#include "db/entities/AcDb3dPolyline.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"

// Measures paths by adding up their pieces. A 2-D polyline is walked by segment index, with
// GetPolylineSegmentLength measuring lines and arcs apart, while a 3-D polyline is first turned
// into a point list and summed as straight steps.
int GetPolylineLength(const AcDbPolyline* polyline, double& length) {
  length = 0.0;
  if (polyline == nullptr) return 0;
  const unsigned int vertexCount = polyline->numVerts();
  // Four vertices make four segments when closed and three when open. The zero test keeps the
  // unsigned subtraction from wrapping round.
  const unsigned int segmentCount = polyline->isClosed() || vertexCount == 0 ? vertexCount : vertexCount - 1;
  for (unsigned int i = 0; i < segmentCount; ++i) length += GetPolylineSegmentLength(*polyline, i);
  return static_cast<int>(segmentCount);
}

double GetPolylineSegmentLength(const AcDbPolyline& polyline, unsigned int segment) {
  switch (polyline.segType(segment)) {
    case AcDbPolyline::kLine: {
      AcGeLineSeg3d line;
      if (polyline.getLineSegAt(segment, line) != Acad::eOk) return 0.0;
      return line.length();
    }
    case AcDbPolyline::kArc: {
      AcGeCircArc3d arc;
      if (polyline.getArcSegAt(segment, arc) != Acad::eOk) return 0.0;
      // Radius 2 from angle 0 to π/2 gives about 3.14; the absolute value makes the order of the
      // two angles irrelevant.
      return arc.radius() * std::fabs(arc.startAng() - arc.endAng());
    }
    default:
      return 0.0;
  }
}

void Get3dPolylineLength(const AcDb3dPolyline* polyline, double& length) {
  length = 0.0;
  AcGePoint3dArray points;
  if (Get3dPolylineVertices(polyline, points) == 0) return;
  for (int i = 1; i < points.length(); ++i) length += points[i - 1].distanceTo(points[i]);
}

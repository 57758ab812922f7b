// Lengths of bar paths: 2-D polylines segment by segment, 3-D polylines point to point.
#pragma once

class AcDbPolyline;
class AcDb3dPolyline;

// `length` := the sum of the segment lengths; answers the segment count (the vertex count,
// less one unless closed). No polyline: 0 and length 0.
int GetPolylineLength(const AcDbPolyline* polyline, double& length);

// A line segment's length, an arc segment's radius × |sweep|; 0 for any other segment and
// for a segment that cannot be taken.
double GetPolylineSegmentLength(const AcDbPolyline& polyline, unsigned int segment);

// `length` := the sum of the distances between consecutive vertices (the first again when
// closed); 0 for no polyline.
void Get3dPolylineLength(const AcDb3dPolyline* polyline, double& length);

// The grip table of the spatial catalogue shapes that show a short grip list: for each shape
// number its vertex count and, in the order they are tried, the views it is recognised in,
// the points it shows there and how a grip maps to the shape indices a grip edit moves.
#pragma once
#include <vector>

namespace spatial_grips {

// How the view is recognised: looking along a segment, along the normal of the plane of two
// segments, or across the bar's Z axis.
enum class ViewTest { AlongSegment, AlongPlaneNormal, AcrossZAxis };

struct ViewCheck {
  ViewTest test = ViewTest::AlongSegment;
  int first = 0;   // the segment (AlongSegment, AlongPlaneNormal)
  int second = 0;  // the other segment of the plane (AlongPlaneNormal)
};

// One point of a grip list: vertex `first` alone, the midpoint of vertices `first` and
// `second`, or the middle of the arc that starts at vertex `first`.
struct GripPoint {
  enum class Kind { Vertex, Midpoint, ArcMiddle };
  Kind kind = Kind::Vertex;
  int first = 0;
  int second = 0;
};

// A grip and the shape index it stands for on each side of an edit (-1: none, the mapping fails).
struct GripIndexMapping {
  int grip = 0;
  int side0 = -1;
  int side1 = -1;
};

struct SpatialView {
  ViewCheck check;
  std::vector<GripPoint> points;
  std::vector<GripIndexMapping> mappings;
};

struct SpatialShape {
  int shapeNumber = 0;
  int vertexCount = 0;
  std::vector<SpatialView> views;
};

// The shape of that number, or null for a number outside the table.
const SpatialShape* FindSpatialShape(int shapeNumber);

}  // namespace spatial_grips

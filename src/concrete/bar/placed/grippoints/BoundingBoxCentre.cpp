// The centre of the box around a grip list.
#include "concrete/bar/placed/grippoints/BoundingBoxCentre.h"

#include <algorithm>
#include <limits>

// Finds the smallest and largest coordinate on each axis and appends the midpoint to the same
// array, after the points it was computed from.
void AppendBoundingBoxCentre(AcGePoint3dArray& points) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  double least[3] = {kLargest, kLargest, kLargest};
  // Starts at the negated maximum because numeric_limits min() is the smallest positive double,
  // which would beat negative coordinates.
  double greatest[3] = {-kLargest, -kLargest, -kLargest};
  for (int i = 0; i < points.length(); ++i) {
    const double coordinates[3] = {points[i].x, points[i].y, points[i].z};
    for (int axis = 0; axis < 3; ++axis) {
      least[axis] = std::min(least[axis], coordinates[axis]);
      greatest[axis] = std::max(greatest[axis], coordinates[axis]);
    }
  }
  // Coordinates from 2 to 10 give 10 - 8 / 2 = 6.
  points.append(AcGePoint3d(greatest[0] - (greatest[0] - least[0]) / 2.0, greatest[1] - (greatest[1] - least[1]) / 2.0,
                            greatest[2] - (greatest[2] - least[2]) / 2.0));
}

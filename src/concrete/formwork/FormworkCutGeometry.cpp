// The section rectangle of a formwork's box, its trim, and the axes and type of a new cut.
//
// The section rectangle of the box by a plane (edge crossings at 0.00001, else the corners projected), its trim at
// two points of the cut line, the axes a template's type gives (CutAxesForKind, with the outline direction) and the
// type the axes give (CutTypeFromAxes).
#include "concrete/formwork/FormworkCutGeometry.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeTol.h"

namespace {

// The twelve box edges between the corners: the two faces, then the edges joining them.
constexpr std::pair<int, int> kBoxEdges[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                             {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// Points found where the edges cross the plane count from this distance.
constexpr double kEdgeCrossingTolerance = 0.00001;

// Below four points the crossings do not span a section.
constexpr std::size_t kLeastSectionPoints = 4;

std::vector<AcGePoint3d> EdgeCrossings(const FormworkCorners& corners, const AcGePlane& plane) {
  const AcGeTol tolerance(kEdgeCrossingTolerance, kEdgeCrossingTolerance);
  std::vector<AcGePoint3d> points;
  for (const auto& [from, to] : kBoxEdges) {
    const AcGeLineSeg3d edge(corners[static_cast<std::size_t>(from)], corners[static_cast<std::size_t>(to)]);
    if (edge.isDegenerate()) continue;
    AcGePoint3d crossing;
    if (edge.intersectWith(plane, crossing, tolerance)) points.push_back(crossing);
  }
  return points;
}

}  // namespace

SectionRectangle FormworkSectionRectangle(const FormworkCorners& corners, const AcGePoint3d& origin,
                                          const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                          const AcGeVector3d& zAxis) {
  const AcGePlane plane(origin, xAxis, yAxis);
  std::vector<AcGePoint3d> points = EdgeCrossings(corners, plane);
  if (points.size() < kLeastSectionPoints) {
    points.clear();
    for (const AcGePoint3d& corner : corners) points.push_back(corner.project(plane, zAxis));
  }
  double s0 = std::numeric_limits<double>::max();
  double s1 = std::numeric_limits<double>::lowest();
  double t0 = s0;
  double t1 = s1;
  for (const AcGePoint3d& point : points) {
    const AcGeVector3d offset = point - origin;
    const double s = offset.dotProduct(xAxis);
    const double t = offset.dotProduct(yAxis);
    s0 = std::min(s0, s);
    s1 = std::max(s1, s);
    t0 = std::min(t0, t);
    t1 = std::max(t1, t);
  }
  const auto at = [&](double s, double t) { return origin + xAxis * s + yAxis * t; };
  return {at(s0, t0), at(s0, t1), at(s1, t1), at(s1, t0)};
}

void TrimSectionRectangle(SectionRectangle& rectangle, const AcGePoint3d& first, const AcGePoint3d& second) {
  const AcGeVector3d along = second - first;
  std::optional<AcGeLine3d> e1;
  std::optional<AcGeLine3d> e2;
  std::optional<AcGeVector3d> across;
  for (std::size_t i = 0; i < rectangle.size(); ++i) {
    const AcGeVector3d edge = rectangle[(i + 1) % rectangle.size()] - rectangle[i];
    if (edge.isParallelTo(along)) {
      (e1 ? e2 : e1) = AcGeLine3d(rectangle[i], edge);
    } else if (!across) {
      across = edge;
    }
  }
  if (!e1 || !e2 || !across) return;
  const AcGeLine3d throughFirst(first, *across);
  const AcGeLine3d throughSecond(second, *across);
  SectionRectangle trimmed;
  if (!throughFirst.intersectWith(*e1, trimmed[0]) || !throughFirst.intersectWith(*e2, trimmed[1]) ||
      !throughSecond.intersectWith(*e2, trimmed[2]) || !throughSecond.intersectWith(*e1, trimmed[3])) {
    return;
  }
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < trimmed.size(); ++i) {
    if (trimmed[i].distanceTo(rectangle[0]) < trimmed[nearest].distanceTo(rectangle[0])) nearest = i;
  }
  std::rotate(trimmed.begin(), trimmed.begin() + static_cast<std::ptrdiff_t>(nearest), trimmed.end());
  rectangle = trimmed;
}

void CutAxesForKind(const AcGeVector3d& templateZ, const AcGePoint3d& p1, const AcGePoint3d& p2, Adesk::Int32 type,
                    bool alongY, AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& zAxis,
                    AcGeVector3d& outlineDirection) {
  const AcGeVector3d d = p2 - p1;
  switch (type) {
    case 0:
    case 3:
      xAxis = d;
      yAxis = templateZ;
      outlineDirection = templateZ;
      break;
    case 1:
      xAxis = alongY ? -templateZ : d;
      yAxis = alongY ? d : -templateZ;
      outlineDirection = -templateZ;
      break;
    case 2:
      xAxis = templateZ;
      yAxis = d;
      outlineDirection = templateZ;
      break;
    default:
      xAxis = yAxis = outlineDirection = AcGeVector3d::kIdentity;
      break;
  }
  zAxis = xAxis.crossProduct(yAxis);
  xAxis = xAxis.normal();
  yAxis = yAxis.normal();
  zAxis = zAxis.normal();
}

Adesk::Int32 CutTypeFromAxes(const AcGeVector3d& xAxis, const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
  const auto parallel = [&](const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z) {
    return xAxis.isParallelTo(x) && yAxis.isParallelTo(y) && zAxis.isParallelTo(z);
  };
  if (parallel(AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis)) return 0;
  if (parallel(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, AcGeVector3d::kYAxis)) return 1;
  if (parallel(AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis)) return 2;
  return 3;
}

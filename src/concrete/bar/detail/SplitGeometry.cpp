// Geometry shared by the splits of a bar shape: segment walk, middle vertex of a part of an arc,
// the arc point nearest to a line.
#include "concrete/bar/detail/SplitGeometry.h"

#include <algorithm>
#include <cmath>

#include "ge/AcGeLineSeg3d.h"

namespace bar_detail {

std::vector<ShapeSegment> WalkSegments(const MoRcBarVertexArray& vertices) {
  std::vector<ShapeSegment> segments;
  const int n = vertices.length();
  for (int k = 0; k < n - 1;) {
    const bool arc = vertices.at(k)->arcStart && k + 2 < n;
    segments.push_back(ShapeSegment{k, arc});
    k += arc ? 2 : 1;
  }
  return segments;
}

namespace {
const AcGePoint3d& PointOf(const MoRcBarVertexArray& vertices, int index, bool secondPoints) {
  const MoRcBarVertex* vertex = vertices.at(index);
  return secondPoints ? vertex->secondPoint : vertex->point;
}
}  // namespace

AcGeCircArc3d SegmentArc(const MoRcBarVertexArray& vertices, const ShapeSegment& segment, bool secondPoints) {
  return AcGeCircArc3d(PointOf(vertices, segment.start, secondPoints),
                       PointOf(vertices, segment.start + 1, secondPoints),
                       PointOf(vertices, segment.start + 2, secondPoints));
}

bool IsOnSegment(const MoRcBarVertexArray& vertices, const ShapeSegment& segment, const AcGePoint3d& point) {
  if (segment.arc) return SegmentArc(vertices, segment, /*secondPoints=*/false).isOn(point);
  return AcGeLineSeg3d(vertices.at(segment.start)->point, vertices.at(segment.end())->point).isOn(point);
}

bool ArcPartMiddle(const AcGeCircArc3d& arc, const AcGePoint3d& p, const AcGePoint3d& v, const AcGePoint3d& r,
                   AcGePoint3d& middle) {
  const AcGePoint3d chordMiddle = p + (v - p) * 0.5;
  const AcGeVector3d towards = chordMiddle - arc.center();
  if (towards.isZeroLength()) return false;  // the chord passes through the centre: no line
  int count = 0;
  AcGePoint3d first;
  AcGePoint3d second;
  if (!arc.intersectWith(AcGeLine3d(arc.center(), towards), count, first, second) || count == 0) return false;
  middle = first;
  if (count == 2 && second.distanceTo(r) + second.distanceTo(p) < first.distanceTo(r) + first.distanceTo(p)) {
    middle = second;
  }
  return true;
}

AcGePoint3d ArcPointNearestLine(const AcGeCircArc3d& arc, const AcGeLine3d& line, double& distance) {
  const AcGeVector3d along = line.direction();
  auto distanceAt = [&](double t) { return (arc.evalPoint(t) - line.pointOnLine()).crossProduct(along).length(); };
  // A dense sampling finds the valley of the smallest distance, a golden-section search
  // narrows it down; the distance along an arc has at most two valleys.
  constexpr int kSamples = 720;
  const double start = arc.startAng();
  const double sweep = arc.endAng() - arc.startAng();
  int best = 0;
  double bestValue = distanceAt(start);
  for (int k = 1; k <= kSamples; ++k) {
    const double value = distanceAt(start + sweep * k / kSamples);
    if (value < bestValue) {
      bestValue = value;
      best = k;
    }
  }
  double low = start + sweep * std::max(best - 1, 0) / kSamples;
  double high = start + sweep * std::min(best + 1, kSamples) / kSamples;
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int step = 0; step < 80 && high - low > 1e-15; ++step) {
    const double a = high - ratio * (high - low);
    const double b = low + ratio * (high - low);
    if (distanceAt(a) <= distanceAt(b)) {
      high = b;
    } else {
      low = a;
    }
  }
  double t = (low + high) / 2.0;
  if (distanceAt(t) > bestValue) t = start + sweep * best / kSamples;
  distance = distanceAt(t);
  return arc.evalPoint(t);
}

}  // namespace bar_detail

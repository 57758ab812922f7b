// Farthest pairs, ordered ends and the merge of two chains' extremes.
#include "common/geometry/Extremes.h"

#include <limits>

#include "common/geometry/VectorHelpers.h"

// Finds the two points of a chain that lie farthest apart and joins the spans of two chains into
// one list with parallel tags. The quadratic pair scan feeds both the segment search and the
// merge. The merge starts from the first chain's pair and offers it the second chain's two ends in
// turn; a distance test tells whether an end lies outside the span so far and on which side.
bool FarthestPointPair(const AcGePoint3dArray& points, int& firstIndex, AcGePoint3d& firstPoint, int& secondIndex,
                       AcGePoint3d& secondPoint) {
  // Below any distance, so a single point yields the pair (0, 0), while an empty array returns
  // false with the outputs untouched.
  double best = -1.0;
  const int count = points.length();
  for (int i = 0; i < count; ++i) {
    for (int j = i; j < count; ++j) {
      const double distance = points[i].distanceTo(points[j]);
      // Strictly greater, so among equal distances the pair found first stays.
      if (distance > best) {
        best = distance;
        firstIndex = i;
        firstPoint = points[i];
        secondIndex = j;
        secondPoint = points[j];
      }
    }
  }
  return best >= 0.0;
}

bool FarthestPairSegments(const AcGePoint3dArray& points, const AcGeDoubleArray& segmentValues, int& firstSegment,
                          AcGePoint3d& firstPoint, int& secondSegment, AcGePoint3d& secondPoint) {
  if (points.length() != segmentValues.length() + 1) return false;
  int firstIndex = 0, secondIndex = 0;
  if (!FarthestPointPair(points, firstIndex, firstPoint, secondIndex, secondPoint)) return false;

  const int count = points.length();
  // The smallest value so far at each farthest point, starting from the largest double.
  double smallestAtFirst = std::numeric_limits<double>::max();
  double smallestAtSecond = std::numeric_limits<double>::max();
  bool foundFirst = false, foundSecond = false;
  // Matches by position, not index, so a place the chain visits again offers its later segments
  // too. For points at 0, 10, 0 with values 5, 3, both ends get segment 1.
  auto considerSegment = [&](int segment, const AcGePoint3d& point) {
    const double value = segmentValues[segment];
    if (point.isEqualTo(firstPoint) && value < smallestAtFirst) {
      smallestAtFirst = value;
      firstSegment = segment;
      foundFirst = true;
    }
    if (point.isEqualTo(secondPoint) && value < smallestAtSecond) {
      smallestAtSecond = value;
      secondSegment = segment;
      foundSecond = true;
    }
  };
  for (int s = 0; s < count; ++s) {
    if (s > 0) considerSegment(s - 1, points[s]);
    if (s < count - 1) considerSegment(s, points[s]);
  }
  return foundFirst && foundSecond;
}

bool OrderEndsFromPoint(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& p, AcGePoint3d& nearer,
                        AcGePoint3d& farther) {
  const double toA = p.distanceTo(a);
  const double toB = p.distanceTo(b);
  // For a point between a and b the two distances add up to |ab|; a larger sum means it lies off
  // the span. With a = 0, b = 10, p = 12 the sum is 14, and b is nearer.
  if (!(a.distanceTo(b) + 1e-5 < toA + toB)) return false;
  if (toA < toB) {
    nearer = a;
    farther = b;
  } else {
    nearer = b;
    farther = a;
  }
  return true;
}

namespace {

// Appends a chain's farthest pair: the first point, and the second when it differs (1e-5).
void appendPair(const AcGePoint3d& first, int firstTag, const AcGePoint3d& second, int secondTag,
                AcGePoint3dArray& points, AcDbIntArray& tags) {
  points.append(first);
  tags.append(firstTag);
  if (!first.isEqualTo(second, PointTolerance())) {
    points.append(second);
    tags.append(secondTag);
  }
}

}  // namespace

bool MergeExtremes(const AcGePoint3dArray& firstChain, const AcDbIntArray& firstTags,
                   const AcGePoint3dArray& secondChain, const AcDbIntArray& secondTags, AcGePoint3dArray& points,
                   AcDbIntArray& tags) {
  // Every point needs its tag; a tag list shorter than its chain is refused.
  if (firstTags.length() < firstChain.length() || secondTags.length() < secondChain.length()) return false;
  const AcGeTol tol5 = PointTolerance();
  int iA = 0, jA = 0, iB = 0, jB = 0;
  AcGePoint3d pA, qA, pB, qB;
  const bool haveA = FarthestPointPair(firstChain, iA, pA, jA, qA);
  if (!haveA) {
    // With both chains empty the output lists keep their old contents.
    if (!FarthestPointPair(secondChain, iB, pB, jB, qB)) return false;
    points.removeAll();
    tags.removeAll();
    appendPair(pB, secondTags[iB], qB, secondTags[jB], points, tags);
    return true;
  }

  // The inputs are still read after this clearing, so the output arrays must be separate from
  // them.
  points.removeAll();
  tags.removeAll();
  if (!FarthestPointPair(secondChain, iB, pB, jB, qB)) {
    appendPair(pA, firstTags[iA], qA, firstTags[jA], points, tags);
    return true;
  }

  AcGePoint3d nearer, farther;
  if (OrderEndsFromPoint(pA, qA, pB, nearer, farther)) {
    // pB lies off A's span: the list runs pB, A's end nearer to it, A's other end.
    points.append(pB);
    tags.append(secondTags[iB]);
    points.append(pA);
    tags.append(firstTags[iA]);
    if (!pA.isEqualTo(qA, tol5)) {
      points.append(qA);
      tags.append(firstTags[jA]);
      // With A from 0 to 10 and pB = 12, the list 12, 0, 10 becomes 12, 10, 0, so its ends are the
      // outer points.
      if (!nearer.isEqualTo(pA)) {
        points.swap(1, 2);
        tags.swap(1, 2);
      }
    }
  } else {
    appendPair(pA, firstTags[iA], qA, firstTags[jA], points, tags);
  }

  const AcGePoint3d front = points.first();
  const AcGePoint3d back = points.last();
  if (!OrderEndsFromPoint(front, back, qB, nearer, farther)) return true;  // qB within the span

  // Continuing with 12, 10, 0: qB = 15 gives 15, 10, 0, while qB = -5 is appended after 0.
  if (nearer.isEqualTo(pB)) {
    // qB lies beyond pB: it replaces pB's end.
    const int replaced = front.isEqualTo(nearer, tol5) ? 0 : points.length() - 1;
    points.setAt(replaced, qB);
    tags.setAt(replaced, secondTags[jB]);
  } else if (front.isEqualTo(nearer, tol5)) {
    points.insertAt(0, qB);
    tags.insertAt(0, secondTags[jB]);
  } else {
    points.append(qB);
    tags.append(secondTags[jB]);
  }
  return true;
}

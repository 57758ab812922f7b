// MoRcBarCut: object snaps on the drawn geometry. A lying cut snaps to the drawn segment its
// marker picks, an edge-on cut to the segments of its walk, a ring lying in the view to the
// circle through three of its drawn vertices.
//
// Object snaps (end, middle, centre, quadrant, perpendicular, nearest, by the platform's named modes) of the segment
// the marker picks, of an edge-on cut's walked segments, or of a lying ring's circle; always 0.
#include <cmath>
#include <limits>

#include "common/geometry/ArcHelpers.h"
#include "concrete/cuts/queries/BarCutQueryGeometry.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarCutRing.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

// True when `a` is nearer to `target` than `b`; distances within the global tolerance tie.
bool StrictlyNearer(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& target) {
  return target.distanceTo(a) < target.distanceTo(b) - AcGeContext::gTol.equalPoint();
}

// The point where the line through `from` perpendicular to start-end (in the XY plane) meets
// the line start-end; false when the lines do not meet.
bool PerpendicularFoot(const AcGePoint3d& start, const AcGePoint3d& end, const AcGePoint3d& from, AcGePoint3d& foot) {
  const AcGeLine3d carrier(start, end);
  const AcGeLine3d perpendicular(from, AcGeVector3d::kZAxis.crossProduct(end - start));
  return perpendicular.intersectWith(carrier, foot);
}

// The arc of a drawn segment whose start vertex carries the bulge.
bool DrawnArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcGeCircArc3d& arc) {
  return ArcFromBulge(start, end, bulge, arc) == Acad::eOk;
}

}  // namespace

Acad::ErrorStatus MoRcBarCut::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray&) const {
  assertReadEnabled();
  if (viewVertices_ == nullptr || viewVertices_->isEmpty()) return Acad::eOk;
  const MoRcBarVertexArray& chain = *viewVertices_;
  const int n = chain.length();
  // The drawing marks everything with marker 1: a plain cut snaps from vertex 0.
  const int m = marker > 1 ? static_cast<int>(marker - 1) : 0;
  if (m >= n) return Acad::eOk;

  constexpr double kLargest = std::numeric_limits<double>::max();
  const bool hasNext = m + 1 < n;
  const bool storedSegment = lineMode_ == 2 && endPointsValid_;
  AcGePoint3d start = DrawnVertexPoint(chain, m);
  AcGePoint3d end = hasNext ? DrawnVertexPoint(chain, m + 1) : AcGePoint3d(kLargest, kLargest, 0.0);
  if (storedSegment) {
    start = AcGePoint3d(endPoints_[0].x, endPoints_[0].y, 0.0);
    end = AcGePoint3d(endPoints_[1].x, endPoints_[1].y, 0.0);
  }
  const bool startsArc = chain.at(m)->arcStart != 0;
  const double bulge = chain.at(m)->halfBend;
  const bool isRing = isKindOf(MoRcBarCutRing::desc());
  AcGePoint3d centre;
  double radius = 0.0;
  const bool hasCircle = RingCircleOf(*this, centre, radius);
  // An edge-on cut snaps to its walked segments unless it draws its stored segment.
  const bool snapsToWalk = edgeOn_ != 0 && lineMode_ != 2;

  switch (mode) {
    case AcDb::kOsModeEnd:
      if (snapsToWalk) {
        for (const WalkedSegment& segment : WalkToFirstSinglePoint(*this)) {
          snapPoints.append(StrictlyNearer(segment.start, segment.end, pickPoint) ? segment.start : segment.end);
        }
      } else if (isRing) {
        const AcGePoint3d first = DrawnVertexPoint(chain, 0);
        const AcGePoint3d last = DrawnVertexPoint(chain, n - 1);
        snapPoints.append(StrictlyNearer(first, last, pickPoint) ? first : last);
      } else if (hasNext) {
        snapPoints.append(StrictlyNearer(end, start, pickPoint) ? end : start);
      } else {
        snapPoints.append(start);
      }
      break;
    case AcDb::kOsModeMid:
      if (isRing) break;
      if (!hasNext || snapsToWalk) {
        for (const WalkedSegment& segment : WalkToFirstSinglePoint(*this)) {
          snapPoints.append(segment.start + (segment.end - segment.start) / 2.0);
        }
      } else if (startsArc) {
        AcGeCircArc3d arc;
        AcGePoint3d middle;
        if (DrawnArc(start, end, bulge, arc)) {
          ArcMidPoint(arc, middle);
          snapPoints.append(middle);
        }
      } else {
        snapPoints.append(start + (end - start) / 2.0);
      }
      break;
    case AcDb::kOsModeCen:
      if (!hasNext || edgeOn_ != 0) break;
      if (hasCircle) snapPoints.append(centre);
      if (startsArc) {
        AcGeCircArc3d arc;
        if (DrawnArc(start, end, bulge, arc)) snapPoints.append(arc.center());
      }
      break;
    case AcDb::kOsModeNear:
      if (snapsToWalk) {
        for (const WalkedSegment& segment : WalkToFirstSinglePoint(*this)) {
          if (segment.status == Acad::eOk) {
            snapPoints.append(AcGeLineSeg3d(segment.start, segment.end).closestPointTo(pickPoint));
          } else {
            snapPoints.append(segment.start);
          }
        }
      } else if (hasCircle) {
        snapPoints.append(centre + (pickPoint - centre).normal() * radius);
      } else if (!startsArc) {
        snapPoints.append(hasNext ? AcGeLineSeg3d(start, end).closestPointTo(pickPoint) : start);
      } else if (hasNext) {
        AcGeCircArc3d arc;
        if (DrawnArc(start, end, bulge, arc)) snapPoints.append(arc.closestPointTo(pickPoint));
      }
      break;
    case AcDb::kOsModePerp:
      if (edgeOn_ != 0) {
        for (const WalkedSegment& segment : WalkToFirstSinglePoint(*this)) {
          AcGePoint3d foot;
          if (segment.status == Acad::eOk && PerpendicularFoot(segment.start, segment.end, lastPoint, foot)) {
            snapPoints.append(foot);
          }
        }
      } else if (hasCircle) {
        const AcGeVector3d toLast = (lastPoint - centre).normal() * radius;
        snapPoints.append(centre + toLast);
        snapPoints.append(centre - toLast);
      } else if (!startsArc && (hasNext || storedSegment)) {
        AcGePoint3d foot;
        if (PerpendicularFoot(start, end, lastPoint, foot)) snapPoints.append(foot);
      }
      break;
    case AcDb::kOsModeQuad:
      if (hasCircle && edgeOn_ == 0) {
        snapPoints.append(centre + AcGeVector3d(radius, 0.0, 0.0));
        snapPoints.append(centre - AcGeVector3d(radius, 0.0, 0.0));
        snapPoints.append(centre + AcGeVector3d(0.0, radius, 0.0));
        snapPoints.append(centre - AcGeVector3d(0.0, radius, 0.0));
      }
      break;
    default:
      break;
  }
  return Acad::eOk;
}

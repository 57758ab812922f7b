// MoRcBarCut: the walk over the drawn segments, the move of the drawn geometry and the finish
// step that follows every successful recompute.
#include "common/geometry/Bulges.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/RecomputeState.h"

namespace {

// Ends of a drawn segment count as one point within this distance.
const AcGeTol kSegmentTolerance(1e-5, 1e-5);

AcGePoint3d Flattened(const AcGePoint3d& point) { return AcGePoint3d(point.x, point.y, 0.0); }

bool IsZoneVertex(const MoRcBarVertexArray& chain, int index) { return chain.at(index)->secondFlag != 0; }

}  // namespace

Acad::ErrorStatus MoRcBarCut::segmentAt(AcGePoint3d points[2], AcGeVector3d& direction, int& index,
                                        bool wholeChain) const {
  const bool storedSegment = lineMode_ == 2 && endPointsValid_;
  if (storedSegment) {
    points[0] = endPoints_[0];
    points[1] = endPoints_[1];
    ++index;
  } else if (lineMode_ == 0) {
    if (index >= crossingPoints_.length()) return status::kRefusedOrUnavailable;
    points[0] = points[1] = Flattened(crossingPoints_[index]);
    ++index;
    return status::kSinglePoint;
  } else {
    const MoRcBarVertexArray& chain = *viewVertices_;
    const int n = chain.length();
    int i = index;
    if (wholeChain) {
      i = index;
    } else {
      while (i < n && !IsZoneVertex(chain, i)) ++i;
    }
    if (i >= n - 1) return status::kRefusedOrUnavailable;
    points[0] = chain.at(i)->secondPoint;
    points[1] = chain.at(i + 1)->secondPoint;
    int j = i + 1;
    if (wholeChain) {
      j = n;
    } else {
      while (j < n && IsZoneVertex(chain, j)) ++j;
    }
    index = j;
    // Of the run's working points, the pair farthest apart; the first of equal pairs stays.
    double farthest = 0.0;
    for (int k = i; k < j; ++k) {
      for (int l = k + 1; l < j; ++l) {
        const AcGePoint3d& a = chain.at(k)->secondPoint;
        const AcGePoint3d& b = chain.at(l)->secondPoint;
        const double distance = a.distanceTo(b);
        if (distance > farthest) {
          farthest = distance;
          points[0] = a;
          points[1] = b;
        }
      }
    }
  }
  points[0].z = 0.0;
  points[1].z = 0.0;
  if (storedSegment) {
    // The stored segment is answered once per crossing point and once more.
    if (index > 1 && points[0].isEqualTo(points[1], kSegmentTolerance)) return status::kRefusedOrUnavailable;
    if (index > crossingPoints_.length() + 1) return status::kRefusedOrUnavailable;
  }
  if (points[0].isEqualTo(points[1], kSegmentTolerance)) return status::kSinglePoint;
  direction = (points[1] - points[0]).normal() * (drawnWidth_ / 2.0);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarCut::transformDrawnGeometry(const AcGeMatrix3d& matrix) {
  if (viewVertices_ != nullptr) {
    for (int i = 0; i < viewVertices_->length(); ++i) viewVertices_->at(i)->secondPoint.transformBy(matrix);
  }
  if (lineMode_ == 2 && endPointsValid_) {
    for (AcGePoint3d& point : endPoints_) point.transformBy(matrix);
  }
  for (int i = 0; i < crossingPoints_.length(); ++i) crossingPoints_[i].transformBy(matrix);
  return Acad::eOk;
}

void MoRcBarCut::finishRecompute() {
  erasedByView_ = false;
  computed_ = true;
  unitFactor_ = UnitsAndInputs().unitFactor();
  drawnWidth_ = diameter_;
  transformDrawnGeometry(viewMatrix_);
  drawnWidth_ *= scaleMatrix_.scale() * unitFactor_;
  // Each arc start with its two following vertices becomes one vertex carrying the bulge.
  MoRcBarVertexArray& chain = *viewVertices_;
  const bool spatial = LastRecomputeSpatial();
  int n = chain.length();
  for (int i = 0; i < n; ++i) {
    MoRcBarVertex& vertex = *chain.at(i);
    double bulge = 0.0;
    if (vertex.arcStart && i < n - 2) {
      if (IsZoneVertex(chain, i + 1) || !spatial) {
        bulge = BulgeFromThreePoints(vertex.secondPoint, chain.at(i + 1)->secondPoint,
                                     chain.at(i + 2)->secondPoint, AcGeVector3d::kZAxis);
        chain.removeAt(i + 1);
        --n;
      } else {
        vertex.arcStart = Adesk::kFalse;
      }
    }
    vertex.halfBend = bulge;
  }
}

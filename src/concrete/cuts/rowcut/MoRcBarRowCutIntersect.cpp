// MoRcBarRowCut: intersections with another entity (the form without a projection plane).
// A formwork-cut image is met by the lines the row last drew; another row cut is never met;
// any other entity is met by one position's cut when the first two positions' chains are
// alike, else by every position with a matrix.
//
// Intersections without a projection plane: a formwork-cut image (found by its class name) against the recorded
// lines, none with another row cut, else one position's cut when the first two chains are alike, every position's
// otherwise.
#include <algorithm>

#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "db/entities/AcDbLine.h"

namespace {

// The formwork-cut image in a cut view (the formwork lies below the cuts).
bool IsFormworkCutImage(const AcDbEntity& entity) {
  const AcRxClass* image = MoRcFormworkCut2d::desc();
  return image != nullptr && entity.isKindOf(image);
}

// Two chains differ when their vertex counts differ or a pair of vertices has different
// working points.
bool ChainsDiffer(const MoRcBarVertexArray& first, const MoRcBarVertexArray& second) {
  if (first.length() != second.length()) return true;
  for (int i = 0; i < first.length(); ++i) {
    if (!first.at(i)->secondPoint.isEqualTo(second.at(i)->secondPoint)) return true;
  }
  return false;
}

// A chain of more than three vertices whose first three working points are distinct and span
// a plane seen from the world Z axis.
bool SpansViewPlane(const MoRcBarVertexArray& chain) {
  if (chain.length() <= 3) return false;
  const AcGePoint3d& a = chain.at(0)->secondPoint;
  const AcGePoint3d& b = chain.at(1)->secondPoint;
  const AcGePoint3d& c = chain.at(2)->secondPoint;
  if (a.isEqualTo(b) || a.isEqualTo(c) || b.isEqualTo(c)) return false;
  const AcGeVector3d normal = (b - a).crossProduct(c - a);
  if (normal.isZeroLength()) return false;
  return normal.isParallelTo(AcGeVector3d::kZAxis);
}

}  // namespace

Acad::ErrorStatus MoRcBarRowCut::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                  AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                                  Adesk::GsMarker otherMarker) const {
  if (other == nullptr) return Acad::eOk;
  if (IsFormworkCutImage(*other)) {
    const int count = std::min(drawnPoints_.length(), drawnPointKinds_.length());
    for (int i = 0; i + 1 < count; ++i) {
      if (drawnPointKinds_.at(i) != 0 || drawnPointKinds_.at(i + 1) != 1) continue;
      if (drawnPoints_.at(i).isEqualTo(drawnPoints_.at(i + 1))) continue;
      AcDbLine line(drawnPoints_.at(i), drawnPoints_.at(i + 1));
      other->intersectWith(&line, type, points, otherMarker, 0);
    }
    return Acad::eOk;
  }
  if (MoRcBarRowCut::cast(other) != nullptr) return Acad::eOk;
  const int count = positionSystems_.length();
  if (count == 0) return Acad::eOk;
  bool ring = false;
  if (definitionIsRing(ring) != Acad::eOk) return Acad::eOk;

  // The chains of the first two positions that have one.
  int firstPosition = -1;
  std::unique_ptr<MoRcBarVertexArray> firstChain;
  std::unique_ptr<MoRcBarVertexArray> nextChain;
  if (count > 1) {
    for (int i = 0; i < count && nextChain == nullptr; ++i) {
      std::unique_ptr<MoRcBarVertexArray> chain(positionVertexArray(i));
      if (chain == nullptr) continue;
      if (firstChain == nullptr) {
        firstChain = std::move(chain);
        firstPosition = i;
      } else {
        nextChain = std::move(chain);
      }
    }
  }
  const bool differ = firstChain != nullptr && nextChain != nullptr && ChainsDiffer(*firstChain, *nextChain);

  if (!differ) {
    const int position = count == 1 ? 0 : firstPosition;
    const std::unique_ptr<MoRcBarCut> cut = hasMatrix(position) ? makePositionCut(position, ring) : nullptr;
    if (cut == nullptr) return Acad::eOk;
    return cut->intersectWith(other, type, points, thisMarker, otherMarker);
  }

  const Adesk::GsMarker marker = SpansViewPlane(*firstChain) ? thisMarker : -1;
  Acad::ErrorStatus answer = Acad::eOk;
  for (int i = 0; i < count; ++i) {
    const std::unique_ptr<MoRcBarCut> cut = makePositionCut(i, ring);
    if (cut == nullptr) continue;
    AcGePoint3dArray met;
    answer = cut->intersectWith(other, type, met, marker, otherMarker);
    points.append(met);
  }
  return answer;
}

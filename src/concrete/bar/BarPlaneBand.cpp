// The plane-band test: a bar shape (or any variant of a variable one) reaching into the band
// between two parallel planes widened by the bar's radius. Straight segments are tested as
// segments and by their lines, arcs by their circle's meeting with the planes and their
// chords; a shape parallel to the planes by the position of its first point.
#include <memory>

#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/BarPlaneBand.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "rx/AcRxClass.h"

namespace {

constexpr double kOnPlane = 1e-10;

bool IsSpatialDefinition(const MoRcBarDefinition& definition) {
  const AcRxClass* spatial = acrxFindClass(L"MoRcBarDefinitionSpatial");
  return spatial != nullptr && definition.isKindOf(spatial);
}

// X and Y are where a line meets the two planes: both ends lie strictly inside the band when
// each of X and Y is closer than |X - Y| to each of them.
bool EndsBetween(const AcGePoint3d& x, const AcGePoint3d& y, const AcGePoint3d& first, const AcGePoint3d& second) {
  const double width = x.distanceTo(y);
  for (const AcGePoint3d* end : {&first, &second}) {
    if (!(x.distanceTo(*end) < width && y.distanceTo(*end) < width)) return false;
  }
  return true;
}

// The band between planes A and B with the shape's points in drawing units.
class Band {
 public:
  Band(const AcGePlane& a, const AcGePlane& b, const AcGePoint3dArray& points) : a_(a), b_(b), p_(points) {}

  bool allSegmentsParallel() const {
    for (int i = 0; i + 1 < p_.length(); ++i) {
      if (!AcGeLineSeg3d(p_[i], p_[i + 1]).isParallelTo(a_)) return false;
    }
    return true;
  }

  // The arc from point i through i + 1 to i + 2.
  bool arcMeets(int i) const {
    const AcGeCircArc3d arc(p_[i], p_[i + 1], p_[i + 2]);
    const AcGePlane arcPlane = arc.getPlane();
    AcGeLine3d lineA;
    AcGeLine3d lineB;
    const bool hasA = arcPlane.intersectWith(a_, lineA);
    if (hasA && crosses(arc, lineA)) return true;
    const bool hasB = arcPlane.intersectWith(b_, lineB);
    if (hasB && crosses(arc, lineB)) return true;
    if (!hasA || !hasB) return false;
    // The chord and the first leg: inside the band between the two meeting lines.
    for (int far : {i + 2, i + 1}) {
      const AcGeLine3d chord(p_[i], p_[far]);
      AcGePoint3d x;
      AcGePoint3d y;
      if (chord.intersectWith(lineA, x) && chord.intersectWith(lineB, y) && EndsBetween(x, y, p_[i], p_[i + 1])) {
        return true;
      }
    }
    return false;
  }

  // The straight segment from point i to i + 1.
  bool segmentMeets(int i) const {
    const AcGeLineSeg3d segment(p_[i], p_[i + 1]);
    AcGePoint3d crossing;
    if (a_.intersectWith(segment, crossing) || b_.intersectWith(segment, crossing)) return true;
    const AcGeLine3d line(p_[i], p_[i + 1]);
    AcGePoint3d x;
    AcGePoint3d y;
    return a_.intersectWith(line, x) && b_.intersectWith(line, y) && EndsBetween(x, y, p_[i], p_[i + 1]);
  }

  // Outside only when strictly on one side of both planes.
  bool firstPointInside() const {
    const double toA = a_.signedDistanceTo(p_[0]);
    const double toB = b_.signedDistanceTo(p_[0]);
    const bool above = toA > kOnPlane && toB > kOnPlane;
    const bool below = toA < -kOnPlane && toB < -kOnPlane;
    return !above && !below;
  }

 private:
  static bool crosses(const AcGeCircArc3d& arc, const AcGeLine3d& line) {
    int count = 0;
    AcGePoint3d first;
    AcGePoint3d second;
    return arc.intersectWith(line, count, first, second) && count > 0;
  }

  const AcGePlane& a_;
  const AcGePlane& b_;
  const AcGePoint3dArray& p_;
};

}  // namespace

int ShapeMeetsPlaneBand(const MoRcBarDefinition& definition, const AcGePlane& first, const AcGePlane& second,
                        const AcGeVector3d& direction) {
  const MoRcBarVertexArray* vertices = definition.vertices();
  const int n = vertices != nullptr ? vertices->length() : 0;
  if (n < 2) return 0;

  UnitsAndInputs units;
  const double factor = units.unitFactor();
  const AcGeMatrix3d toDrawing = AcGeMatrix3d::scaling(factor, AcGePoint3d::kOrigin);
  AcGePoint3dArray points;
  for (int i = 0; i < n; ++i) {
    AcGePoint3d point = vertices->at(i)->secondPoint;
    points.append(point.transformBy(toDrawing));
  }

  const AcGeVector3d widening = direction.normal() * (definition.diameter() * factor / 2.0);
  const AcGePlane a(first.pointOnPlane() - widening, first.normal());
  const AcGePlane b(second.pointOnPlane() + widening, first.normal());
  const Band band(a, b, points);

  if (!band.allSegmentsParallel()) {
    for (int i = 0; i < n - 1;) {
      if (i < n - 2 && vertices->at(i)->arcStart) {
        if (band.arcMeets(i)) return 1;
        i += 2;
      } else {
        if (band.segmentMeets(i)) return 1;
        i += 1;
      }
    }
    if (!IsSpatialDefinition(definition)) return 0;
  }
  return band.firstPointInside() ? 1 : 0;
}

int MoRcBarDefinition::meetsPlaneBand(const AcGePlane& first, const AcGePlane& second,
                                      const AcGeVector3d& direction) const {
  if (!isVariable()) return ShapeMeetsPlaneBand(*this, first, second, direction);
  if (variants_ == nullptr) return 0;
  const int n = vertexCount();
  for (const std::unique_ptr<BarVariant>& variant : *variants_) {
    if (variant == nullptr || variant->vectors.length() < n) continue;
    // The variant's shape on a temporary plain copy, whatever the class of this one.
    auto copy = std::make_unique<MoRcBarDefinition>(*this, itemKey());
    copy->clearVariable();
    copy->applyVariantOffsets(&variant->vectors);
    copy->refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
    if (ShapeMeetsPlaneBand(*copy, first, second, direction) != 0) return 1;
  }
  return 0;
}

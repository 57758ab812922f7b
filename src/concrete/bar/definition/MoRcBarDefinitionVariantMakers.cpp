// MoRcBarDefinition variant makers: one variant per placed bar of a row, made by cutting the
// bar's segments at boundary polylines (makeVariantsFromEntities) or by cutting guide curves
// with the bar's plane (makeVariantsFromPlanes). A boundary's shift of a segment end is spread
// over the vertices by the rules of the shape (free shapes and the catalogue shapes below).
#include <climits>
#include <initializer_list>
#include <memory>

#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/polylines/CurvePlaneIntersection.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGePlane.h"

namespace {

// ---- the spreading rules of the catalogue shapes ----

// A condition on the anchor vertex m of the cut segment.
enum class AnchorTest { Equal, AtLeast, AtMost };

// Extra moves made at the step i = m: the listed vertices get +d (sign 1) or -d (sign -1).
struct ExtraMove {
  AnchorTest test;
  int anchor;
  int sign;
  std::initializer_list<int> vertices;
};

// How far the steps reach beyond the anchor: every step, or up to m + reach (end side) /
// from m - reach (start side).
constexpr int kEveryStep = INT_MAX;

struct SpreadRule {
  std::initializer_list<int> shapeNumbers;
  int endReach;
  std::initializer_list<ExtraMove> endExtras;
  int startReach;
  std::initializer_list<ExtraMove> startExtras;
};

const SpreadRule kCatalogueRules[] = {
    {{19, 20, 26, 27, 62},
     1, {{AnchorTest::AtLeast, 2, 1, {0}}, {AnchorTest::Equal, 3, 1, {1}}},
     1, {{AnchorTest::AtMost, 1, 1, {4}}, {AnchorTest::Equal, 0, 1, {3}}}},
    {{17},
     kEveryStep, {{AnchorTest::Equal, 0, -1, {4, 5, 6, 10}}, {AnchorTest::Equal, 3, -1, {7, 8, 9, 10}},
                  {AnchorTest::Equal, 6, 1, {0, 1, 2, 3}}},
     kEveryStep, {{AnchorTest::Equal, 3, 1, {7, 8, 9, 10}}, {AnchorTest::Equal, 6, -1, {0, 1, 2, 3}},
                  {AnchorTest::Equal, 9, -1, {4, 5, 6}}, {AnchorTest::Equal, 9, 1, {10}}}},
    {{22},
     1, {{AnchorTest::Equal, 0, 1, {3, 4, 5}}, {AnchorTest::Equal, 2, 1, {5}}, {AnchorTest::Equal, 3, 1, {0, 1}}},
     kEveryStep, {{AnchorTest::Equal, 1, 1, {4, 5}}, {AnchorTest::Equal, 3, -1, {0, 1}}}},
    {{24},
     1, {{AnchorTest::Equal, 2, 1, {0}}, {AnchorTest::Equal, 3, 1, {0, 1}}, {AnchorTest::Equal, 4, 1, {1, 2}}},
     1, {{AnchorTest::Equal, 0, 1, {3, 4}}, {AnchorTest::Equal, 1, 1, {4, 5}}, {AnchorTest::Equal, 2, 1, {5}},
         {AnchorTest::Equal, 4, 1, {0}}}},
    {{34},
     2, {{AnchorTest::AtLeast, 3, 1, {0}}, {AnchorTest::Equal, 4, 1, {1}}},
     2, {{AnchorTest::AtMost, 1, 1, {5}}, {AnchorTest::Equal, 0, 1, {4}}}},
};

// A free shape (closure code below 0) moves every vertex on the cut side.
const SpreadRule kFreeShapeRule = {{}, kEveryStep, {}, kEveryStep, {}};

bool Holds(AnchorTest test, int anchor, int m) {
  switch (test) {
    case AnchorTest::Equal: return m == anchor;
    case AnchorTest::AtLeast: return m >= anchor;
    case AnchorTest::AtMost: return m <= anchor;
  }
  return false;
}

// The rule of a shape; null when the shape gets no moves at all.
const SpreadRule* RuleFor(Adesk::Int32 shapeCode, Adesk::Int32 shapeNumber) {
  if (shapeCode < 0) return &kFreeShapeRule;
  for (const SpreadRule& rule : kCatalogueRules) {
    for (int number : rule.shapeNumbers) {
      if (number == shapeNumber) return &rule;
    }
  }
  return nullptr;
}

// Adds sign * d to the vector of a vertex; a catalogue index beyond a shorter shape is
// passed over.
void Move(AcGeVector3dArray& offsets, int vertex, const AcGeVector3d& d, int sign = 1) {
  if (vertex < 0 || vertex >= offsets.length()) return;
  offsets[vertex] += sign > 0 ? d : -d;
}

void ApplyExtras(AcGeVector3dArray& offsets, std::initializer_list<ExtraMove> extras, int m, const AcGeVector3d& d) {
  for (const ExtraMove& extra : extras) {
    if (!Holds(extra.test, extra.anchor, m)) continue;
    for (int vertex : extra.vertices) Move(offsets, vertex, d, extra.sign);
  }
}

// The definition-space scaling U by the drawing's unit factor.
AcGeMatrix3d UnitScaling() {
  UnitsAndInputs units;
  return AcGeMatrix3d::scaling(units.unitFactor(), AcGePoint3d::kOrigin);
}

}  // namespace

// ---- spreading one shift over the vertices ----

namespace {

// The shape and its offsets as the spreading sees them.
struct SpreadInput {
  const MoRcBarVertexArray& vertices;
  AcGeVector3dArray& offsets;
  const AcGeMatrix3d* arcMatrix;
  const SpreadRule* rule;
};

AcGePoint3d MovedPoint(const SpreadInput& in, int i) { return in.vertices.at(i)->point + in.offsets[i]; }

// Re-fits an arc whose end moves by d: the arc through S, Q', T' (Q and T through the arc
// matrix when there is one) gives the middle point at half the parameter of T + d.
AcGeVector3d ArcMiddleShift(const SpreadInput& in, int start, const AcGeVector3d& d) {
  const AcGePoint3d s = MovedPoint(in, start);
  const AcGePoint3d q = MovedPoint(in, start + 1);
  const AcGePoint3d t = MovedPoint(in, start + 2);
  AcGePoint3d qPrime = q;
  AcGePoint3d tPrime = t;
  if (in.arcMatrix != nullptr) {
    qPrime.transformBy(*in.arcMatrix);
    tPrime.transformBy(*in.arcMatrix);
  }
  const AcGeCircArc3d arc(s, qPrime, tPrime);
  const double startParam = arc.paramOf(s);
  const double endParam = arc.paramOf(t + d);
  return arc.evalPoint((endParam - startParam) / 2.0) - q;
}

void SpreadAtEnd(const SpreadInput& in, int m, const AcGeVector3d& d) {
  const int n = in.vertices.length();
  for (int i = m; i <= n - 2; ++i) {
    if (i == m && m >= 1 && in.vertices.at(m - 1)->arcStart) {
      in.offsets[m] += ArcMiddleShift(in, m - 1, d);
      Move(in.offsets, m + 1, d);
      continue;
    }
    if (in.rule == nullptr) continue;
    if (in.rule->endReach == kEveryStep || i <= m + in.rule->endReach) Move(in.offsets, i + 1, d);
    if (i == m) ApplyExtras(in.offsets, in.rule->endExtras, m, d);
  }
}

void SpreadAtStart(const SpreadInput& in, int m, const AcGeVector3d& d) {
  const int n = in.vertices.length();
  for (int i = 0; i <= m; ++i) {
    if (i == m - 1 && in.vertices.at(i)->arcStart && i < n - 2) {
      in.offsets[i + 1] += ArcMiddleShift(in, i, d);
      Move(in.offsets, i, d);
      return;
    }
    if (in.rule == nullptr) continue;
    if (in.rule->startReach == kEveryStep || i >= m - in.rule->startReach) Move(in.offsets, i, d);
    if (i == m) ApplyExtras(in.offsets, in.rule->startExtras, m, d);
  }
}

}  // namespace

// ---- the makers ----

void MoRcBarDefinition::makeVariantsFromEntities(AcDbVoidPtrArray boundaries, AcArray<Adesk::Int32> sides,
                                                 const AcGeMatrix3d& placement, Adesk::Int32& variantIndex,
                                                 const AcGeMatrix3d* arcMatrix) {
  assertWriteEnabled();
  const AcGeMatrix3d scaling = UnitScaling();
  if (vertices_ == nullptr) return;
  if (variants_ == nullptr) variants_ = std::make_unique<BarVariantList>();
  // A bar without a variant gets a new one before anything is checked; it stays, with zero
  // offsets, when the checks below fail.
  if (variantIndex < 0) {
    variants_->push_back(std::make_unique<BarVariant>(vertices_.get()));
    variantIndex = static_cast<Adesk::Int32>(variants_->size()) - 1;
  }
  MoRcBarVertexArray& shape = *vertices_;
  const int n = shape.length();
  int arcs = 0;
  for (int i = 0; i < n; ++i) arcs += shape.at(i)->arcStart ? 1 : 0;
  if (static_cast<std::size_t>(variantIndex) >= variants_->size() || (*variants_)[variantIndex] == nullptr ||
      boundaries.length() != sides.length() || boundaries.length() + arcs + 1 != n) {
    return;
  }

  // The segments in order: start vertex, whether it is an arc, its boundary and side.
  struct Segment {
    int start;
    bool arc;
  };
  std::vector<Segment> segments;
  for (int k = 0, j = 0; k < n - 1 && j < boundaries.length(); ++j) {
    const bool arc = shape.at(k)->arcStart && k + 2 <= n - 1;
    segments.push_back({k, arc});
    k += arc ? 2 : 1;
  }

  // Boundary marks: the vertex a boundary places is the segment's end vertex on the end side,
  // the one just before it on the start side.
  shape.at(0)->secondFlag = Adesk::kFalse;
  for (std::size_t j = 0; j < segments.size(); ++j) {
    if (boundaries[static_cast<int>(j)] == nullptr) continue;
    const int endVertex = segments[j].start + (segments[j].arc ? 2 : 1);
    shape.at(sides[static_cast<int>(j)] != 0 ? endVertex : endVertex - 1)->secondFlag = Adesk::kTrue;
  }

  AcGeVector3dArray& offsets = (*variants_)[variantIndex]->vectors;
  if (offsets.length() != n) return;
  const AcGeMatrix3d toDrawing = placement * scaling;
  const AcGeMatrix3d toDefinition = scaling.inverse() * placement.inverse();
  const SpreadInput spread{shape, offsets, arcMatrix, RuleFor(shapeCode_, shapeNumber_)};

  for (std::size_t j = 0; j < segments.size(); ++j) {
    const auto* boundary = AcDbPolyline::cast(static_cast<AcDbEntity*>(boundaries[static_cast<int>(j)]));
    if (boundary == nullptr) continue;
    const int k = segments[j].start;
    const int s = sides[static_cast<int>(j)] != 0 ? 1 : 0;
    const AcGeVector3d o = offsets[k + s];
    AcGePoint3d moving;
    AcGePoint3dArray points;
    if (!segments[j].arc) {
      const AcGePoint3d fixed = shape.at(k + 1 - s)->point + o;
      moving = shape.at(k + s)->point + o;
      AcDbLine line(fixed, moving);
      line.transformBy(toDrawing);
      const AcGeVector3d normal = boundary->normal();
      if ((line.startPoint() - line.endPoint()).isParallelTo(normal)) continue;
      const bool straightBoundary = boundary->numVerts() == 2 && boundary->segType(0) == AcDbPolyline::kLine;
      line.intersectWith(boundary, straightBoundary ? AcDb::kExtendBoth : AcDb::kExtendThis,
                         AcGePlane(AcGePoint3d::kOrigin, normal), points);
    } else {
      const AcGePoint3d fixed = shape.at(k + 2 - 2 * s)->point + o;
      const AcGePoint3d middle = shape.at(k + 1)->point + o;
      moving = shape.at(k + 2 * s)->point + o;
      AcGeCircArc3d arc(fixed, middle, moving);
      if (arcMatrix != nullptr) arc.transformBy(*arcMatrix);
      arc.transformBy(toDrawing);
      const AcGeCircArc3d circle(arc.center(), arc.normal(), arc.radius());
      AcGePlane boundaryPlane;
      AcDb::Planarity planarity = AcDb::kNonPlanar;
      if (boundary->getPlane(boundaryPlane, planarity) != Acad::eOk || planarity != AcDb::kPlanar) continue;
      AcGeLine3d meeting;
      if (!circle.getPlane().intersectWith(boundaryPlane, meeting)) continue;
      int count = 0;
      AcGePoint3d first, second;
      circle.intersectWith(meeting, count, first, second);
      if (count > 0) points.append(first);
      if (count > 1) points.append(second);
    }
    if (points.isEmpty()) continue;

    // The cut point nearest to the moving end, in definition space.
    AcGePoint3d nearest = points[0].transformBy(toDefinition);
    for (int p = 1; p < points.length(); ++p) {
      const AcGePoint3d candidate = points[p].transformBy(toDefinition);
      if (candidate.distanceTo(moving) < nearest.distanceTo(moving)) nearest = candidate;
    }
    const AcGeVector3d d(nearest.x - moving.x, nearest.y - moving.y, 0.0);
    const int anchor = segments[j].arc ? k + 1 : k;
    if (s == 1) {
      SpreadAtEnd(spread, anchor, d);
    } else {
      SpreadAtStart(spread, anchor, d);
    }
  }
}

void MoRcBarDefinition::makeVariantsFromPlanes(AcDbVoidPtrArray guides, AcArray<Adesk::Int32> second,
                                               const AcGeMatrix3d& placement, Adesk::Int32& variantIndex) {
  assertWriteEnabled();
  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis, zAxis;
  placement.getCoordSystem(origin, xAxis, yAxis, zAxis);
  const AcGePlane cuttingPlane(origin, zAxis);
  const AcGeMatrix3d scaling = UnitScaling();
  if (vertices_ == nullptr) return;
  if (variants_ == nullptr) variants_ = std::make_unique<BarVariantList>();
  if (variantIndex < 0) {
    variants_->push_back(std::make_unique<BarVariant>(vertices_.get()));
    variantIndex = static_cast<Adesk::Int32>(variants_->size()) - 1;
  }
  MoRcBarVertexArray& shape = *vertices_;
  const int n = shape.length();
  // The vertices that carry a guide: every vertex that is not the middle of an arc.
  std::vector<int> guided;
  for (int i = 0; i < n; ++i) {
    if (i == 0 || !shape.at(i - 1)->arcStart) guided.push_back(i);
  }
  const int guideCount = guides.length();
  if (static_cast<std::size_t>(variantIndex) >= variants_->size() || (*variants_)[variantIndex] == nullptr ||
      guideCount != second.length() || guideCount != static_cast<int>(guided.size())) {
    return;
  }

  shape.at(0)->secondFlag = Adesk::kTrue;
  for (int j = 0; j + 1 < guideCount; ++j) {
    if (guides[j] != nullptr) shape.at(guided[static_cast<std::size_t>(j + 1)])->secondFlag = Adesk::kTrue;
  }

  AcGeVector3dArray& offsets = (*variants_)[variantIndex]->vectors;
  if (offsets.length() != n) return;
  const AcGeMatrix3d toDefinition = scaling.inverse() * placement.inverse();
  for (int j = 0; j < guideCount; ++j) {
    const int i = guided[static_cast<std::size_t>(j)];
    const auto* guide = static_cast<const AcDbEntity*>(guides[j]);
    AcGePoint3d cut, secondCut;
    Adesk::Int32 count = 0;
    if (guide == nullptr || IntersectCurveWithPlane(guide, cuttingPlane, cut, secondCut, count, false) != 1) continue;
    cut.transformBy(toDefinition);
    const AcGePoint3d& point = shape.at(i)->point;
    const AcGeVector3d offset(cut.x - point.x, cut.y - point.y, 0.0);
    offsets[i] = offset;
    if (shape.at(i)->arcStart && i + 1 < n) offsets[i + 1] = offset;
  }
}

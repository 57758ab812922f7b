// MoRcBarDefinition: shape analysis. The shape is seen as a flat polyline in the frame of its
// coordinate system; the straight segments that run obliquely to a reference segment get one
// axis of the reference frame and, per variant, their length split along and across it.
// Also the nearest point of the first segment and the clean-up of degenerate vertices.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "common/errors/MoFqException.h"
#include "common/geometry/NearestPoints.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/definition/ShapeAnalysis.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "rx/AcRxClass.h"

namespace {

constexpr double kHalfPi = 1.570796326794895;
constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;
constexpr double kSquareAngles[] = {0.0, kHalfPi, kPi, 3 * kHalfPi, kTwoPi};
constexpr double kSquareTolerance = 0.0175;
constexpr double kLevelTolerance = 0.01;
constexpr double kStraightBulge = 1e-6;
constexpr double kSamePoint = 1e-6;

// The classes that analyseShape leaves alone (answer 2); the spring class derives from the ring.
bool IsExcludedFromAnalysis(const MoRcBarDefinition& definition) {
  for (const ACHAR* name : {L"MoRcBarBaseDefinition", L"MoRcBarDefinitionRing", L"MoRcBarDefinitionSpatial"}) {
    const AcRxClass* excluded = acrxFindClass(name);
    if (excluded != nullptr && definition.isKindOf(excluded)) return true;
  }
  return false;
}

// Two directions (angles from +X in [0, 2pi)) are square when their difference lies within
// the tolerance of a multiple of pi / 2.
bool AreSquare(double a, double b) {
  const double difference = std::fabs(a - b);
  for (double square : kSquareAngles) {
    if (std::fabs(difference - square) <= kSquareTolerance) return true;
  }
  return false;
}

double DirectionAngle(const AcGeVector3d& v) {
  const double angle = std::atan2(v.y, v.x);
  return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}

// One point of the flat polyline with the bulge of the segment that starts there.
struct PolylinePoint {
  AcGePoint3d point;
  double bulge = 0.0;
};

// The bulge of the arc Q0 - Q1 - Q2: tan of half the sum of the angles at its ends (a quarter
// of its sweep), negative when the arc turns clockwise about +Z.
double ArcBulge(const AcGePoint3d& q0, const AcGePoint3d& q1, const AcGePoint3d& q2) {
  const double alpha = (q1 - q0).angleTo(q2 - q0);
  const double beta = (q1 - q2).angleTo(q0 - q2);
  const double bulge = std::tan((alpha + beta) / 2.0);
  const bool clockwise = (q1 - q0).crossProduct(q2 - q0).dotProduct(AcGeVector3d::kZAxis) < 0.0;
  return clockwise ? -bulge : bulge;
}

std::vector<PolylinePoint> FlatPolyline(const MoRcBarVertexArray& vertices, const AcGeMatrix3d& coordSystem) {
  std::vector<PolylinePoint> polyline;
  const int n = vertices.length();
  for (int i = 0; i < n;) {
    const AcGePoint3d& q = vertices.at(i)->secondPoint;
    if (vertices.at(i)->arcStart && i + 2 < n) {
      polyline.push_back({q, ArcBulge(q, vertices.at(i + 1)->secondPoint, vertices.at(i + 2)->secondPoint)});
      i += 2;
    } else {
      polyline.push_back({q, 0.0});
      i += 1;
    }
  }
  for (PolylinePoint& entry : polyline) entry.point.transformBy(coordSystem);
  return polyline;
}

// A straight segment of the polyline: its index, direction angle, length and the number of
// other straight segments it is oblique to.
struct StraightSegment {
  int index = 0;
  double angle = 0.0;
  double length = 0.0;
  int obliquePartners = 0;
};

// The work data of one analysis.
struct Analysis {
  std::vector<PolylinePoint> p;
  std::vector<StraightSegment> straight;
  std::vector<std::vector<bool>> oblique;  // oblique[a][b] for straight entries a and b

  int segmentCount() const { return static_cast<int>(p.size()) - 1; }
  AcGeVector3d leg(int from, int to) const { return p[static_cast<std::size_t>(to)].point - p[static_cast<std::size_t>(from)].point; }
};

// x1 and y1: the frame axes each turned to point along v.
void AxesAlong(const AcGeVector3d& v, const AcGeVector3d& x, const AcGeVector3d& y, AcGeVector3d& x1,
               AcGeVector3d& y1) {
  x1 = x.dotProduct(v) < 0.0 ? -x : x;
  y1 = y.dotProduct(v) < 0.0 ? -y : y;
}

// The two-straight-segment shape, measured against the fixed world frame.
void AnalyseTwoSegments(const Analysis& work, AcArray<ShapeAnalysisItem*>& items) {
  const AcGeVector3d& x = AcGeVector3d::kXAxis;
  const AcGeVector3d& y = AcGeVector3d::kYAxis;
  for (int segment = 0; segment < 2; ++segment) {
    auto item = std::make_unique<ShapeAnalysisItem>();
    if (!AreSquare(work.straight[static_cast<std::size_t>(segment)].angle, 0.0)) {
      AcGeVector3d x1;
      AcGeVector3d y1;
      AxesAlong(work.leg(segment, segment + 1), x, y, x1, y1);
      // The other segment, seen from the shared vertex.
      const AcGeVector3d other = segment == 0 ? work.leg(1, 2) : work.leg(1, 0);
      item->flags |= ShapeAnalysisItem::kOblique;
      item->direction = y1.dotProduct(other) > x1.dotProduct(other) ? x1 : y1;
    }
    items.append(item.release());
  }
}

// The reference entry: the fewest oblique partners; among several, a level end segment of a
// three-segment shape, else the middle one of an odd count or the longest of an even count.
int ChooseReference(const Analysis& work) {
  const int k = static_cast<int>(work.straight.size());
  std::vector<int> fewest;
  for (int e = 0; e < k; ++e) {
    const int partners = work.straight[static_cast<std::size_t>(e)].obliquePartners;
    if (fewest.empty() || partners < work.straight[static_cast<std::size_t>(fewest.front())].obliquePartners) {
      fewest.assign(1, e);
    } else if (partners == work.straight[static_cast<std::size_t>(fewest.front())].obliquePartners) {
      fewest.push_back(e);
    }
  }
  const int m = static_cast<int>(fewest.size());
  if (m == 1) return fewest.front();

  AcGeDoubleArray angles;
  for (const StraightSegment& entry : work.straight) angles.append(entry.angle);
  int level = -1;
  if (PreferLevelEndSegment(work.segmentCount(), k, angles, level)) return level;

  if (m % 2 == 1) return fewest[static_cast<std::size_t>(m / 2)];
  int longest = fewest.front();
  for (int e : fewest) {
    if (work.straight[static_cast<std::size_t>(e)].length > work.straight[static_cast<std::size_t>(longest)].length) {
      longest = e;
    }
  }
  return longest;
}

// The axis of the reference frame an oblique segment g is measured against.
AcGeVector3d ObliqueDirection(const Analysis& work, int g, const AcGeVector3d& xRef, const AcGeVector3d& yRef,
                              const AcGeVector3d& d) {
  const int n = work.segmentCount();
  const AcGeVector3d v = work.leg(g, g + 1);
  AcGeVector3d x1;
  AcGeVector3d y1;
  AxesAlong(v, xRef, yRef, x1, y1);
  AcGeVector3d p;
  AcGeVector3d q;
  if (g > 0) p = work.leg(g, g - 1);
  q = g < n - 1 ? work.leg(g + 1, g + 2) : p;
  if (g == 0) p = q;
  const AcGeVector3d f = d.crossProduct(AcGeVector3d::kZAxis);

  // Neighbours leaving to opposite sides: the axis nearer to d x Z.
  if (v.crossProduct(q).dotProduct(v.crossProduct(p)) < 0.0) return x1.dotProduct(f) > y1.dotProduct(f) ? x1 : y1;
  if (y1.dotProduct(p) > x1.dotProduct(p)) return y1.dotProduct(q) > x1.dotProduct(q) ? x1 : y1;
  return y1;
}

// The general shape: items for every segment up to the last straight one, the oblique ones
// measured against the reference segment's frame.
void AnalyseAgainstReference(const Analysis& work, const AcGeVector3d& d, int firstItem,
                             AcArray<ShapeAnalysisItem*>& items) {
  const int reference = ChooseReference(work);
  const double a = work.straight[static_cast<std::size_t>(reference)].angle;
  const AcGeVector3d xRef(std::cos(a), std::sin(a), 0.0);
  const AcGeVector3d yRef(-std::sin(a), std::cos(a), 0.0);
  for (std::size_t e = 0; e < work.straight.size(); ++e) {
    const int g = work.straight[e].index;
    AppendDefaultAnalysisItems(g + 1 - (items.length() - firstItem), items);
    if (!work.oblique[e][static_cast<std::size_t>(reference)]) continue;
    ShapeAnalysisItem* item = items[firstItem + g];
    item->flags |= ShapeAnalysisItem::kOblique;
    item->direction = ObliqueDirection(work, g, xRef, yRef, d);
  }
}

// Per variant, the length of every oblique item's segment along and across its direction.
void AppendVariantComponents(const MoRcBarDefinition& definition, int firstItem, AcArray<ShapeAnalysisItem*>& items) {
  const BarVariantList* variants = definition.variants();
  const std::size_t variantCount = variants != nullptr ? variants->size() : 0;
  for (std::size_t l = 0; l < variantCount; ++l) {
    std::unique_ptr<MoRcBarDefinition> shape;
    try {
      shape = std::make_unique<MoRcBarDefinition>(definition, static_cast<Adesk::Int32>(l));
    } catch (const MoFqException&) {
      // a variant that cannot be built counts as absent
    }
    for (int m = 0; firstItem + m < items.length(); ++m) {
      ShapeAnalysisItem* item = items[firstItem + m];
      if (!item->isOblique()) continue;
      double length = 0.0;
      AcGeVector3d chord;
      AcGePoint3dArray points;
      if (shape != nullptr && m < shape->segmentCount() && shape->getSegmentPoints(m, points) == Acad::eOk &&
          points.length() >= 2) {
        length = shape->segmentLength(m, /*stored=*/Adesk::kTrue, -1);
        chord = (points.last() - points.first()).transformBy(definition.coordSystem());
      }
      double along = 0.0;
      double across = 0.0;
      if (!chord.isZeroLength()) {
        const double theta = item->direction.angleTo(chord);
        along = length * std::cos(theta);
        across = length * std::sin(theta);
      }
      item->alongComponents.append(along);
      item->acrossComponents.append(across);
    }
  }
}

}  // namespace

int AppendDefaultAnalysisItems(int count, AcArray<ShapeAnalysisItem*>& items) {
  for (int i = 0; i < count; ++i) items.append(new ShapeAnalysisItem());
  return count;
}

bool PreferLevelEndSegment(int segmentCount, int straightCount, const AcGeDoubleArray& angles, int& reference) {
  if (segmentCount != 3 || straightCount != 3 || angles.length() < 3) return false;
  auto level = [](double angle) {
    for (double target : {0.0, kPi, kTwoPi}) {
      if (std::fabs(angle - target) <= kLevelTolerance) return true;
    }
    return false;
  };
  if (level(angles[0])) {
    reference = 0;
    return true;
  }
  if (level(angles[2])) {
    reference = 2;
    return true;
  }
  return false;
}

std::unique_ptr<MoRcBarVertexArray> RemoveDegenerateVertices(std::unique_ptr<MoRcBarVertexArray> vertices) {
  auto result = std::make_unique<MoRcBarVertexArray>();
  if (vertices == nullptr || vertices->length() == 0) return result;
  auto apart = [](const MoRcBarVertex* a, const MoRcBarVertex* b) {
    return a->secondPoint.distanceTo(b->secondPoint) > kSamePoint;
  };

  // Zero-length segments: a vertex equal to the next one is dropped; the last always stays.
  MoRcBarVertexArray distinct;
  const int n = vertices->length();
  for (int i = 0; i + 1 < n; ++i) {
    if (apart(vertices->at(i), vertices->at(i + 1))) distinct.append(new MoRcBarVertex(*vertices->at(i)));
  }
  distinct.append(new MoRcBarVertex(*vertices->at(n - 1)));
  vertices.reset();

  // Fold-backs: a vertex that returns onto the vertex two places before it is dropped.
  const int m = distinct.length();
  for (int i = 0; i < m && i < 2; ++i) result->append(new MoRcBarVertex(*distinct.at(i)));
  for (int i = 1; i + 1 < m; ++i) {
    if (apart(distinct.at(i - 1), distinct.at(i + 1))) result->append(new MoRcBarVertex(*distinct.at(i + 1)));
  }
  return result;
}

int MoRcBarDefinition::analyseShape(const AcGeVector3d& direction, Adesk::Boolean clearFirst,
                                    Adesk::Boolean clearLast, AcArray<ShapeAnalysisItem*>& items) const {
  if (IsExcludedFromAnalysis(*this)) return 2;

  // The copy refreshes the bends of this definition first, as every shape copy does.
  MoRcBarVertexArray shape;
  const_cast<MoRcBarDefinition*>(this)->getShapeCopy(shape, nullptr, nullptr, nullptr, nullptr, nullptr);

  // Items of this call start here: a list handed in with items of its own keeps them as
  // they are.
  const int firstItem = items.length();
  Analysis work;
  work.p = FlatPolyline(shape, coordSystem_);
  const int n = work.segmentCount();
  if (n <= 0) {
    AppendDefaultAnalysisItems(n, items);
    return 0;
  }

  for (int s = 0; s < n; ++s) {
    if (std::fabs(work.p[static_cast<std::size_t>(s)].bulge) >= kStraightBulge) continue;
    const AcGeVector3d leg = work.leg(s, s + 1);
    work.straight.push_back({s, DirectionAngle(leg), leg.length(), 0});
  }
  const std::size_t k = work.straight.size();
  if (k < 2) {
    AppendDefaultAnalysisItems(n, items);
    return 0;
  }

  work.oblique.assign(k, std::vector<bool>(k, false));
  for (std::size_t a = 0; a < k; ++a) {
    for (std::size_t b = a + 1; b < k; ++b) {
      if (AreSquare(work.straight[a].angle, work.straight[b].angle)) continue;
      work.oblique[a][b] = work.oblique[b][a] = true;
      ++work.straight[a].obliquePartners;
      ++work.straight[b].obliquePartners;
    }
  }
  for (const StraightSegment& entry : work.straight) {
    if (entry.obliquePartners == 0) {
      AppendDefaultAnalysisItems(n, items);
      return 0;
    }
  }

  if (n == 2 && k == 2) {
    AnalyseTwoSegments(work, items);
  } else {
    AnalyseAgainstReference(work, direction, firstItem, items);
  }

  if (items.length() > firstItem) {
    if (clearFirst) items[firstItem]->flags &= ~ShapeAnalysisItem::kOblique;
    if (clearLast) items.last()->flags &= ~ShapeAnalysisItem::kOblique;
  }
  AppendVariantComponents(*this, firstItem, items);
  return 0;
}

Acad::ErrorStatus MoRcBarDefinition::closestPointOnFirstSegment(const AcGePoint3d& point, AcGePoint3d& pointOut,
                                                                AcGeVector3d& directionOut) const {
  if (vertexCount() < 2) return status::kOutOfRange;
  auto plan = [this](int i) {
    const AcGePoint3d& q = vertices_->at(i)->secondPoint;
    return AcGePoint2d(q.x, q.y);
  };
  const AcGePoint2d query(point.x, point.y);
  AcGePoint2d nearest;
  AcGeVector2d tangent;
  bool found = false;
  if (vertices_->at(0)->arcStart && vertexCount() > 2) {
    found = NearestOnArc2d(AcGeCircArc2d(plan(0), plan(1), plan(2)), query, nearest, tangent);
  } else {
    found = NearestOnSegment2d(AcGeLineSeg2d(plan(0), plan(1)), query, nearest, tangent);
  }
  if (!found) return Acad::eInvalidInput;
  pointOut = AcGePoint3d(nearest.x, nearest.y, 0.0);
  directionOut = AcGeVector3d(tangent.x, tangent.y, 0.0);
  return Acad::eOk;
}

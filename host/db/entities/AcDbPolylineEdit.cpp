// The lightweight polyline's edits: transforms, explode, grips and stretch, offset, split,
// extension and the conversion from an old-style 2-D polyline.
//
// - Grips of a polyline: every vertex, each followed by the middle of its segment when that is an arc (vertex k is
//   grip k + the arc segments before it). Moving a middle re-bulges the arc through the new point. Stretch points
//   are the vertices. Lines: start, middle, end. Arcs: start, middle, end, centre. Circles: centre then the four
//   quadrants.
//
// - Transforms refuse a non-uniform scale (eNotApplicable) for arcs, circles, ellipses, texts and 2-D polylines. A
//   mirror keeps the sense of the normal and flips bulges (arcs swap their ends instead).
//
// - Offsets: a positive distance goes to the right of the direction of travel seen from the normal, which is
//   outwards for counter-clockwise arcs and circles. A polyline gives one polyline, neighbours joined where their
//   carriers meet; an arc shrinking to nothing answers eDegenerateGeometry (64, the host's number).
//
// - Explode: polylines (all three kinds) give lines and arcs with the source's properties; the others answer
//   eNotApplicable.
//
// - convertFrom (AcDbPolyline from AcDb2dPolyline): with id transfer and a resident source open for write, the new
//   polyline takes over the id (open for write in the source's place), the source is deleted and the caller's
//   pointer now points to the new polyline, which the caller closes.
#include <algorithm>
#include <cmath>
#include <optional>

#include "db/detail/AcDbHostAccess.h"
#include "db/entities/AcDb2dPolyline.h"
#include "db/entities/AcDbPolyline.h"
#include "db/entities/detail/BulgePath.h"
#include "db/entities/detail/EntityHelpers.h"

using namespace cadhost::db::entities;

namespace {

// The carrier of an offset segment in the plane: a line (through a, along direction) or a
// circle (centre a, radius).
struct Carrier {
  bool circle = false;
  AcGePoint2d a;
  AcGeVector2d direction;
  double radius = 0.0;
};

std::vector<AcGePoint2d> meet(const Carrier& p, const Carrier& q) {
  std::vector<AcGePoint2d> points;
  if (!p.circle && !q.circle) {
    const double denominator = p.direction.crossProduct(q.direction);
    if (std::fabs(denominator) < 1e-12) return points;
    const double t = (q.a - p.a).crossProduct(q.direction) / denominator;
    points.push_back(p.a + p.direction * t);
    return points;
  }
  if (p.circle && q.circle) {
    const AcGeVector2d between = q.a - p.a;
    const double d = between.length();
    if (d == 0.0 || d > p.radius + q.radius || d < std::fabs(p.radius - q.radius)) return points;
    const double along = (p.radius * p.radius - q.radius * q.radius + d * d) / (2.0 * d);
    const double h = std::sqrt(std::max(0.0, p.radius * p.radius - along * along));
    const AcGeVector2d unit = between / d;
    const AcGePoint2d foot = p.a + unit * along;
    points.push_back(foot + unit.perpVector() * h);
    points.push_back(foot - unit.perpVector() * h);
    return points;
  }
  const Carrier& line = p.circle ? q : p;
  const Carrier& circle = p.circle ? p : q;
  const AcGeVector2d unit = line.direction.normal();
  const double t = (circle.a - line.a).dotProduct(unit);
  const AcGePoint2d foot = line.a + unit * t;
  const double distance = foot.distanceTo(circle.a);
  if (distance > circle.radius) return points;
  const double h = std::sqrt(std::max(0.0, circle.radius * circle.radius - distance * distance));
  points.push_back(foot + unit * h);
  points.push_back(foot - unit * h);
  return points;
}

// Signed turn from angle a to angle b in the sense of sweep, in (0, 2pi] or [-2pi, 0).
double turnBetween(double a, double b, double sweep) {
  double turn = normalizeAngle(b - a);
  if (sweep > 0.0) return turn == 0.0 ? kTwoPi : turn;
  turn = -normalizeAngle(a - b);
  return turn == 0.0 ? -kTwoPi : turn;
}

}  // namespace

Acad::ErrorStatus AcDbPolyline::subTransformBy(const AcGeMatrix3d& transform) {
  if (!transform.isUniScaledOrtho()) return Acad::eNotApplicable;
  assertWriteEnabled();
  const AcGeVector3d newNormal = unitNormal(AcGeVector3d(extrusion_.normal()).transformBy(transform));
  const AcGeMatrix3d toNewPlane = worldToOcs(newNormal);
  const double scale = transform.scale();
  const bool mirrored = transform.det() < 0.0;
  double newElevation = elevation_;
  bool first = true;
  for (Vertex& vertex : vertices_) {
    const AcGePoint3d local = toNewPlane * (transform * toWorld(vertex.point));
    vertex.point.set(local.x, local.y);
    if (first) newElevation = local.z;
    first = false;
    if (mirrored) vertex.bulge = -vertex.bulge;
  }
  if (widths_) {
    for (Widths& widths : *widths_) {
      widths.start *= scale;
      widths.end *= scale;
    }
  }
  if (vertices_.empty()) newElevation = (toNewPlane * (transform * toWorld(AcGePoint2d::kOrigin))).z;
  extrusion_.setNormal(newNormal);
  elevation_ = newElevation;
  extrusion_.setThickness(extrusion_.thickness() * scale);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subExplode(AcDbVoidPtrArray& entities) const {
  assertReadEnabled();
  explodeBulges(bulgeVertices(), closed_, extrusion_.normal(), elevation_, *this, entities);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  const unsigned int segments = segmentCount();
  for (unsigned int k = 0; k < vertices_.size(); ++k) {
    points.append(toWorld(vertices_[k].point));
    BulgeArc arc;
    if (k < segments && bulgeArc(vertices_[k].point, vertices_[(k + 1) % vertices_.size()].point, vertices_[k].bulge, arc)) {
      points.append(toWorld(arc.pointAt(0.5)));
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  // The grip list as it is before the move: vertex k, or the middle of arc segment k.
  struct Grip {
    unsigned int vertex;
    bool arcMiddle;
  };
  std::vector<Grip> grips;
  const unsigned int segments = segmentCount();
  for (unsigned int k = 0; k < vertices_.size(); ++k) {
    grips.push_back({k, false});
    BulgeArc arc;
    if (k < segments && bulgeArc(vertices_[k].point, vertices_[(k + 1) % vertices_.size()].point, vertices_[k].bulge, arc)) {
      grips.push_back({k, true});
    }
  }
  const AcGeVector2d shift = toPlane(offset);
  std::vector<std::pair<unsigned int, AcGePoint2d>> middles;  // arc segment, its moved middle
  std::vector<bool> moved(vertices_.size(), false);
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] < 0 || indices[i] >= static_cast<int>(grips.size())) continue;
    const Grip grip = grips[static_cast<size_t>(indices[i])];
    if (!grip.arcMiddle) {
      moved[grip.vertex] = true;
      continue;
    }
    BulgeArc arc;
    bulgeArc(vertices_[grip.vertex].point, vertices_[(grip.vertex + 1) % vertices_.size()].point,
             vertices_[grip.vertex].bulge, arc);
    middles.emplace_back(grip.vertex, arc.pointAt(0.5) + shift);
  }
  for (size_t k = 0; k < vertices_.size(); ++k) {
    if (moved[k]) vertices_[k].point += shift;
  }
  for (const auto& [k, middle] : middles) {
    vertices_[k].bulge = bulgeThrough(vertices_[k].point, middle, vertices_[(k + 1) % vertices_.size()].point);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subGetStretchPoints(AcGePoint3dArray& points) const {
  assertReadEnabled();
  for (const Vertex& vertex : vertices_) points.append(toWorld(vertex.point));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  const AcGeVector2d shift = toPlane(offset);
  std::vector<bool> moved(vertices_.size(), false);
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] >= 0 && indices[i] < static_cast<int>(vertices_.size())) moved[static_cast<size_t>(indices[i])] = true;
  }
  for (size_t k = 0; k < vertices_.size(); ++k) {
    if (moved[k]) vertices_[k].point += shift;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const {
  assertReadEnabled();
  const unsigned int segments = segmentCount();
  if (segments == 0) return Acad::eDegenerateGeometry;
  const size_t n = vertices_.size();
  std::vector<Carrier> carriers(segments);
  std::vector<AcGePoint2d> starts(segments), ends(segments);
  std::vector<BulgeArc> arcs(segments);
  std::vector<bool> isArc(segments, false);
  for (unsigned int i = 0; i < segments; ++i) {
    const AcGePoint2d& a = vertices_[i].point;
    const AcGePoint2d& b = vertices_[(i + 1) % n].point;
    if (bulgeArc(a, b, vertices_[i].bulge, arcs[i])) {
      const double radius = arcs[i].radius + (arcs[i].sweep > 0.0 ? offsetDist : -offsetDist);
      if (radius <= 0.0) return Acad::eDegenerateGeometry;
      isArc[i] = true;
      carriers[i] = {true, arcs[i].center, {}, radius};
      starts[i] = arcs[i].center + (a - arcs[i].center) * (radius / arcs[i].radius);
      ends[i] = arcs[i].center + (b - arcs[i].center) * (radius / arcs[i].radius);
    } else {
      const AcGeVector2d direction = b - a;
      if (direction.isZeroLength()) return Acad::eDegenerateGeometry;
      const AcGeVector2d right = AcGeVector2d(direction.y, -direction.x).normal() * offsetDist;
      carriers[i] = {false, a + right, direction, 0.0};
      starts[i] = a + right;
      ends[i] = b + right;
    }
  }
  // The new vertex k joins segment k - 1 and segment k.
  auto join = [&](unsigned int before, unsigned int after) {
    const AcGePoint2d guess = ends[before] + (starts[after] - ends[before]) * 0.5;
    std::optional<AcGePoint2d> best;
    for (const AcGePoint2d& point : meet(carriers[before], carriers[after])) {
      if (!best || point.distanceTo(guess) < best->distanceTo(guess)) best = point;
    }
    return best.value_or(guess);
  };
  std::vector<AcGePoint2d> points(n);
  for (size_t k = 0; k < n; ++k) {
    if (!closed_ && k == 0) {
      points[k] = starts[0];
    } else if (!closed_ && k == n - 1) {
      points[k] = ends[segments - 1];
    } else {
      points[k] = join(static_cast<unsigned int>((k + segments - 1) % segments), static_cast<unsigned int>(k));
    }
  }
  auto* result = new AcDbPolyline(static_cast<unsigned int>(n));
  for (size_t k = 0; k < n; ++k) {
    double bulge = 0.0;
    if (k < segments && isArc[k]) {
      const AcGePoint2d& c = arcs[k].center;
      const AcGePoint2d& next = points[(k + 1) % n];
      const double a = std::atan2(points[k].y - c.y, points[k].x - c.x);
      const double b = std::atan2(next.y - c.y, next.x - c.x);
      bulge = std::tan(turnBetween(a, b, arcs[k].sweep) / 4.0);
    }
    const Widths widths = widthsAt(k);
    result->addVertexAt(static_cast<unsigned int>(k), points[k], bulge, widths.start, widths.end);
  }
  result->closed_ = closed_;
  result->extrusion_.setNormal(extrusion_.normal());
  result->elevation_ = elevation_;
  result->extrusion_.setThickness(extrusion_.thickness());
  result->setPropertiesFrom(this);
  offsetCurves.append(result);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const {
  assertReadEnabled();
  const unsigned int segments = segmentCount();
  const size_t n = vertices_.size();
  if (segments == 0) return Acad::eDegenerateGeometry;
  std::vector<double> cuts;
  for (int i = 0; i < params.length(); ++i) {
    if (params[i] < 0.0 || params[i] > segments) return Acad::eInvalidInput;
    cuts.push_back(params[i]);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  // The point of segment i at a fraction (any fraction: beyond the ends continues the carrier).
  auto pointAt = [&](unsigned int i, double fraction) {
    const AcGePoint2d& a = vertices_[i % n].point;
    const AcGePoint2d& b = vertices_[(i + 1) % n].point;
    BulgeArc arc;
    if (bulgeArc(a, b, vertices_[i % n].bulge, arc)) return arc.pointAt(fraction);
    return a + (b - a) * fraction;
  };
  // The span from parameter from to parameter to (to may pass the end of a closed polyline).
  auto span = [&](double from, double to) {
    auto* result = new AcDbPolyline();
    double at = from;
    while (at < to - 1e-12) {
      const unsigned int i = static_cast<unsigned int>(std::floor(at + 1e-12));
      const double stop = std::min(to, i + 1.0);
      const double f0 = at - i, f1 = stop - i;
      const Vertex& source = vertices_[i % n];
      const double bulge = source.bulge == 0.0 ? 0.0 : std::tan(4.0 * std::atan(source.bulge) * (f1 - f0) / 4.0);
      result->appendVertex(pointAt(i, f0), bulge, widthsAt(i % n));
      at = stop;
    }
    const unsigned int last = static_cast<unsigned int>(std::floor(to - 1e-12));
    result->appendVertex(pointAt(last, to - last), 0.0, Widths{});
    result->extrusion_.setNormal(extrusion_.normal());
    result->elevation_ = elevation_;
    result->extrusion_.setThickness(extrusion_.thickness());
    result->setPropertiesFrom(this);
    curveSegments.append(result);
  };
  if (closed_ && !cuts.empty()) {
    for (size_t k = 0; k < cuts.size(); ++k) {
      const double to = k + 1 < cuts.size() ? cuts[k + 1] : cuts.front() + segments;
      if (to > cuts[k]) span(cuts[k], to);
    }
    return Acad::eOk;
  }
  double from = 0.0;
  cuts.push_back(segments);
  for (const double to : cuts) {
    if (to > from) span(from, to);
    from = std::max(from, to);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::extend(double newParam) {
  const unsigned int segments = segmentCount();
  if (segments == 0 || closed_) return Acad::eNotApplicable;
  if (newParam >= 0.0 && newParam <= segments) return Acad::eInvalidInput;
  assertWriteEnabled();
  const bool atStart = newParam < 0.0;
  const unsigned int i = atStart ? 0 : segments - 1;
  const double fraction = atStart ? newParam : newParam - i;
  Vertex& from = vertices_[i];
  Vertex& to = vertices_[i + 1];
  BulgeArc arc;
  if (bulgeArc(from.point, to.point, from.bulge, arc)) {
    const double sweep = arc.sweep * (atStart ? 1.0 - fraction : fraction);
    if (std::fabs(sweep) >= kTwoPi) return Acad::eInvalidInput;
    (atStart ? from.point : to.point) = arc.pointAt(fraction);
    from.bulge = std::tan(sweep / 4.0);
  } else {
    (atStart ? from.point : to.point) = from.point + (to.point - from.point) * fraction;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) {
  const unsigned int segments = segmentCount();
  if (segments == 0 || closed_) return Acad::eNotApplicable;
  const AcGePoint2d target = toPlane(toPoint);
  const unsigned int i = extendStart ? 0 : segments - 1;
  Vertex& from = vertices_[i];
  Vertex& to = vertices_[i + 1];
  BulgeArc arc;
  const double tol = 1e-8 * std::max(1.0, target.asVector().length());
  if (bulgeArc(from.point, to.point, from.bulge, arc)) {
    if (std::fabs(target.distanceTo(arc.center) - arc.radius) > tol) return Acad::eInvalidInput;
    const double angle = std::atan2(target.y - arc.center.y, target.x - arc.center.x);
    assertWriteEnabled();
    if (extendStart) {
      const double endAngle = arc.startAngle + arc.sweep;
      from.bulge = std::tan(turnBetween(angle, endAngle, arc.sweep) / 4.0);
      from.point = target;
    } else {
      from.bulge = std::tan(turnBetween(arc.startAngle, angle, arc.sweep) / 4.0);
      to.point = target;
    }
    return Acad::eOk;
  }
  const AcGeVector2d direction = to.point - from.point;
  if (direction.isZeroLength() || std::fabs(direction.normal().crossProduct(target - from.point)) > tol) {
    return Acad::eInvalidInput;
  }
  assertWriteEnabled();
  (extendStart ? from.point : to.point) = target;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::convertFrom(AcDbEntity*& source, Adesk::Boolean transferId) {
  AcDb2dPolyline* old = AcDb2dPolyline::cast(source);
  if (old == nullptr) return Acad::eNotThatKindOfClass;
  const bool resident = !old->objectId().isNull();
  if (transferId && resident && !old->isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  vertices_.clear();
  widths_.reset();
  std::unique_ptr<AcDbObjectIterator> walk(old->vertexIterator());
  for (walk->start(); !walk->done(); walk->step()) {
    const AcDb2dVertex* vertex = AcDb2dVertex::cast(walk->entity());
    if (vertex == nullptr) continue;
    appendVertex(AcGePoint2d(vertex->position().x, vertex->position().y), vertex->bulge(),
                 {vertex->startWidth(), vertex->endWidth()});
  }
  closed_ = old->isClosed() != Adesk::kFalse;
  extrusion_.setNormal(old->normal());
  elevation_ = old->elevation();
  extrusion_.setThickness(old->thickness());
  setPropertiesFrom(old);
  if (!transferId || !resident) return Acad::eOk;
  // This polyline takes the source's place behind its id, open for write as the source was.
  AcDbStub* stub = AcDbHostAccess::stub(old);
  AcDbHostAccess::setOwner(this, old->ownerId());
  AcDbHostAccess::forgetResidence(old);
  AcDbHostAccess::makeResident(this, stub);
  delete old;
  source = this;
  return Acad::eOk;
}

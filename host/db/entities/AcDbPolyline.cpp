// The lightweight polyline: vertices, widths, closure, plane and the segment queries.
//
// - Vertex queries answer eInvalidIndex (13, the host's number) at or past the end. addVertexAt with an index past
//   the end appends; widths of −1 mean 0.
//
// - Drawing: the polyline draws through the geometry's pline primitive; the old-style polylines segment by segment;
//   a solid as a filled polygon (corners 0, 1, 3, 2), the fill type in force put back afterwards; a text as one
//   styled text (its style record, or the drawing's TEXTSTYLE, with its own height, width factor and oblique; %%
//   codes interpreted). A point draws as a two-point polyline of one point; a spline as the polyline through its
//   control points (fit points without them).
#include "db/entities/AcDbPolyline.h"

#include <cmath>

#include "db/entities/detail/BulgePath.h"
#include "db/entities/detail/EntityHelpers.h"
#include "gi/AcGiCommonDraw.h"

using namespace cadhost::db::entities;

ACRX_DEFINE_MEMBERS(AcDbPolyline);

AcDbPolyline::AcDbPolyline() = default;
AcDbPolyline::AcDbPolyline(unsigned int numVerts) { vertices_.reserve(numVerts); }
AcDbPolyline::~AcDbPolyline() = default;

unsigned int AcDbPolyline::numVerts() const {
  assertReadEnabled();
  return static_cast<unsigned int>(vertices_.size());
}

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge,
                                            double startWidth, double endWidth) {
  assertWriteEnabled();
  Vertex vertex{point, bulge, startWidth < 0.0 ? 0.0 : startWidth, endWidth < 0.0 ? 0.0 : endWidth};
  if (index >= vertices_.size()) {
    vertices_.push_back(vertex);
  } else {
    vertices_.insert(vertices_.begin() + index, vertex);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  vertices_.erase(vertices_.begin() + index);
  return Acad::eOk;
}

void AcDbPolyline::reset(Adesk::Boolean reuse, unsigned int numVerts) {
  assertWriteEnabled();
  if (!reuse) {
    vertices_.clear();
  } else if (numVerts < vertices_.size()) {
    vertices_.resize(numVerts);
  }
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& point) const {
  assertReadEnabled();
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  point = vertices_[index].point;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& point) const {
  assertReadEnabled();
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  point = toWorld(vertices_[index].point);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& point) {
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  vertices_[index].point = point;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  assertReadEnabled();
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  bulge = vertices_[index].bulge;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  vertices_[index].bulge = bulge;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
  assertReadEnabled();
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  startWidth = vertices_[index].startWidth;
  endWidth = vertices_[index].endWidth;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  vertices_[index].startWidth = startWidth;
  vertices_[index].endWidth = endWidth;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const {
  assertReadEnabled();
  if (vertices_.empty()) return Acad::eNotApplicable;
  const double first = vertices_.front().startWidth;
  for (const Vertex& vertex : vertices_) {
    if (vertex.startWidth != first || vertex.endWidth != first) return Acad::eNotApplicable;
  }
  width = first;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width) {
  if (width < 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  for (Vertex& vertex : vertices_) vertex.startWidth = vertex.endWidth = width;
  return Acad::eOk;
}

Adesk::Boolean AcDbPolyline::isClosed() const {
  assertReadEnabled();
  return closed_ ? Adesk::kTrue : Adesk::kFalse;
}
void AcDbPolyline::setClosed(Adesk::Boolean closed) {
  assertWriteEnabled();
  closed_ = closed != Adesk::kFalse;
}
AcGeVector3d AcDbPolyline::normal() const {
  assertReadEnabled();
  return normal_;
}
void AcDbPolyline::setNormal(const AcGeVector3d& normal) {
  assertWriteEnabled();
  normal_ = unitNormal(normal);
}
double AcDbPolyline::elevation() const {
  assertReadEnabled();
  return elevation_;
}
void AcDbPolyline::setElevation(double elevation) {
  assertWriteEnabled();
  elevation_ = elevation;
}
double AcDbPolyline::thickness() const {
  assertReadEnabled();
  return thickness_;
}
Acad::ErrorStatus AcDbPolyline::setThickness(double thickness) {
  assertWriteEnabled();
  thickness_ = thickness;
  return Acad::eOk;
}
Adesk::Boolean AcDbPolyline::hasPlinegen() const {
  assertReadEnabled();
  return plinegen_ ? Adesk::kTrue : Adesk::kFalse;
}
void AcDbPolyline::setPlinegen(Adesk::Boolean plinegen) {
  assertWriteEnabled();
  plinegen_ = plinegen != Adesk::kFalse;
}
Adesk::Boolean AcDbPolyline::hasBulges() const {
  assertReadEnabled();
  for (const Vertex& vertex : vertices_) {
    if (vertex.bulge != 0.0) return Adesk::kTrue;
  }
  return Adesk::kFalse;
}
Adesk::Boolean AcDbPolyline::hasWidth() const {
  assertReadEnabled();
  for (const Vertex& vertex : vertices_) {
    if (vertex.startWidth != 0.0 || vertex.endWidth != 0.0) return Adesk::kTrue;
  }
  return Adesk::kFalse;
}
Adesk::Boolean AcDbPolyline::isOnlyLines() const {
  assertReadEnabled();
  for (unsigned int i = 0; i < segmentCount(); ++i) {
    if (vertices_[i].bulge != 0.0) return Adesk::kFalse;
  }
  return Adesk::kTrue;
}

unsigned int AcDbPolyline::segmentCount() const { return cadhost::db::entities::segmentCount(vertices_.size(), closed_); }

std::vector<BulgeVertex> AcDbPolyline::bulgeVertices() const {
  std::vector<BulgeVertex> result;
  result.reserve(vertices_.size());
  for (const Vertex& vertex : vertices_) result.push_back({vertex.point, vertex.bulge, vertex.startWidth, vertex.endWidth});
  return result;
}

AcGePoint3d AcDbPolyline::toWorld(const AcGePoint2d& point) const {
  return ocsToWorld(normal_) * AcGePoint3d(point.x, point.y, elevation_);
}
AcGePoint2d AcDbPolyline::toPlane(const AcGePoint3d& world) const {
  const AcGePoint3d local = worldToOcs(normal_) * world;
  return {local.x, local.y};
}
AcGeVector2d AcDbPolyline::toPlane(const AcGeVector3d& world) const {
  const AcGeVector3d local = worldToOcs(normal_) * world;
  return {local.x, local.y};
}

AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const {
  assertReadEnabled();
  if (vertices_.empty()) return kEmpty;
  if (vertices_.size() == 1) return kPoint;
  if (index >= segmentCount()) return kEmpty;
  const Vertex& from = vertices_[index];
  const Vertex& to = vertices_[(index + 1) % vertices_.size()];
  if (from.point.isEqualTo(to.point)) return kCoincident;
  return from.bulge != 0.0 ? kArc : kLine;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg2d& line) const {
  assertReadEnabled();
  if (index >= segmentCount()) return Acad::eInvalidIndex;
  if (vertices_[index].bulge != 0.0) return Acad::eNotApplicable;
  line.set(vertices_[index].point, vertices_[(index + 1) % vertices_.size()].point);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg3d& line) const {
  assertReadEnabled();
  if (index >= segmentCount()) return Acad::eInvalidIndex;
  if (vertices_[index].bulge != 0.0) return Acad::eNotApplicable;
  line.set(toWorld(vertices_[index].point), toWorld(vertices_[(index + 1) % vertices_.size()].point));
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const {
  assertReadEnabled();
  if (index >= segmentCount()) return Acad::eInvalidIndex;
  const Vertex& from = vertices_[index];
  if (from.bulge == 0.0) return Acad::eNotApplicable;
  arc.set(from.point, vertices_[(index + 1) % vertices_.size()].point, from.bulge, false);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const {
  assertReadEnabled();
  if (index >= segmentCount()) return Acad::eInvalidIndex;
  BulgeArc plane;
  if (!bulgeArc(vertices_[index].point, vertices_[(index + 1) % vertices_.size()].point, vertices_[index].bulge, plane)) {
    return Acad::eNotApplicable;
  }
  arc = worldArc(plane, normal_, elevation_);
  return Acad::eOk;
}

Adesk::Boolean AcDbPolyline::onSegAt(unsigned int index, const AcGePoint2d& point, double& param) const {
  assertReadEnabled();
  if (index >= segmentCount()) return Adesk::kFalse;
  const AcGePoint2d& a = vertices_[index].point;
  const AcGePoint2d& b = vertices_[(index + 1) % vertices_.size()].point;
  BulgeArc arc;
  if (bulgeArc(a, b, vertices_[index].bulge, arc)) {
    if (std::fabs(point.distanceTo(arc.center) - arc.radius) > AcGeContext::gTol.equalPoint()) return Adesk::kFalse;
    double turned = std::atan2(point.y - arc.center.y, point.x - arc.center.x) - arc.startAngle;
    turned = arc.sweep > 0.0 ? normalizeAngle(turned) : -normalizeAngle(-turned);
    const double fraction = turned / arc.sweep;
    if (fraction < 0.0 || fraction > 1.0) {
      if (!point.isEqualTo(a) && !point.isEqualTo(b)) return Adesk::kFalse;
      param = index + (point.isEqualTo(a) ? 0.0 : 1.0);
      return Adesk::kTrue;
    }
    param = index + fraction;
    return Adesk::kTrue;
  }
  const AcGeLineSeg2d segment(a, b);
  if (!segment.isOn(point)) return Adesk::kFalse;
  const double length = a.distanceTo(b);
  param = index + (length == 0.0 ? 0.0 : (point - a).dotProduct(b - a) / (length * length));
  return Adesk::kTrue;
}

bool AcDbPolyline::getCurvePath(CurvePath& path) const {
  buildBulgePath(bulgeVertices(), closed_, normal_, elevation_, path);
  return !path.empty();
}

Acad::ErrorStatus AcDbPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const {
  assertReadEnabled();
  plane.set(toWorld(AcGePoint2d::kOrigin), normal_);
  planarity = AcDb::kPlanar;
  if (vertices_.size() < 2 || hasBulges()) return Acad::eOk;
  const AcGePoint2d& first = vertices_.front().point;
  AcGeVector2d direction;
  for (const Vertex& vertex : vertices_) {
    const AcGeVector2d step = vertex.point - first;
    if (step.isZeroLength()) continue;
    if (direction.isZeroLength()) {
      direction = step;
    } else if (!direction.isParallelTo(step)) {
      return Acad::eOk;
    }
  }
  planarity = AcDb::kLinear;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArea(double& area) const {
  assertReadEnabled();
  double sum = 0.0;
  const size_t n = vertices_.size();
  for (size_t i = 0; i < n; ++i) {
    const AcGePoint2d& a = vertices_[i].point;
    const AcGePoint2d& b = vertices_[(i + 1) % n].point;
    sum += a.x * b.y - b.x * a.y;
  }
  area = 0.5 * sum;
  for (unsigned int i = 0; i < segmentCount(); ++i) {
    BulgeArc arc;
    if (!bulgeArc(vertices_[i].point, vertices_[(i + 1) % n].point, vertices_[i].bulge, arc)) continue;
    area += 0.5 * arc.radius * arc.radius * (arc.sweep - std::sin(arc.sweep));
  }
  area = std::fabs(area);
  return Acad::eOk;
}

Adesk::Boolean AcDbPolyline::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  draw->geometry().pline(*this);
  return Adesk::kTrue;
}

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

#include <algorithm>
#include <cmath>

#include "db/entities/detail/BulgePath.h"
#include "db/entities/detail/EntityHelpers.h"
#include "gi/AcGiCommonDraw.h"

using namespace cadhost::db::entities;

// Stores a flat chain of 2D vertices in the plane given by the normal and elevation, and lifts
// them to world coordinates when a 3D answer is asked for. A vertex's bulge and widths describe
// the segment that leaves it, and a closed polyline has one more segment, from the last vertex
// back to the first. Widths sit in a separate optional list that is absent while all of them are
// plain zero. Whenever that list exists it must be as long as the vertex list, so each method that
// adds or removes vertices keeps the two in step.
ACRX_DEFINE_MEMBERS(AcDbPolyline);

AcDbPolyline::AcDbPolyline() = default;
// This reserves room only; the polyline still has no vertices until some are added.
AcDbPolyline::AcDbPolyline(unsigned int numVerts) { vertices_.reserve(numVerts); }
AcDbPolyline::~AcDbPolyline() = default;

unsigned int AcDbPolyline::numVerts() const {
  assertReadEnabled();
  return static_cast<unsigned int>(vertices_.size());
}

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge,
                                            double startWidth, double endWidth) {
  assertWriteEnabled();
  const Widths widths{startWidth < 0.0 ? 0.0 : startWidth, endWidth < 0.0 ? 0.0 : endWidth};
  if (index >= vertices_.size()) {
    appendVertex(point, bulge, widths);
    return Acad::eOk;
  }
  // The vertex goes in before the widths, because setWidths sizes a new list from the vertex count
  // and would otherwise make it one entry short.
  vertices_.insert(vertices_.begin() + index, Vertex{point, bulge});
  if (widths_) {
    widths_->insert(widths_->begin() + index, widths);
  } else {
    // Without a list the other vertices have zero widths, so one is created only if the new vertex
    // brings a width worth keeping.
    setWidths(index, widths);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  vertices_.erase(vertices_.begin() + index);
  // The matching widths entry goes too, or the later entries would belong to the wrong vertices.
  if (widths_) widths_->erase(widths_->begin() + index);
  return Acad::eOk;
}

void AcDbPolyline::reset(Adesk::Boolean reuse, unsigned int numVerts) {
  assertWriteEnabled();
  // Without reuse everything is dropped and the count is not used. With reuse the first numVerts
  // vertices stay, and a count at or above the present size changes nothing; closure, normal and
  // elevation are kept in both cases.
  if (!reuse) {
    vertices_.clear();
    widths_.reset();
  } else if (numVerts < vertices_.size()) {
    vertices_.resize(numVerts);
    if (widths_) widths_->resize(numVerts);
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
  const Widths widths = widthsAt(index);
  startWidth = widths.start;
  endWidth = widths.end;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
  if (index >= vertices_.size()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  setWidths(index, {startWidth, endWidth});
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const {
  assertReadEnabled();
  if (vertices_.empty()) return Acad::eNotApplicable;
  // The start width of the first vertex is the reference, and both widths of each vertex must
  // equal it exactly, with no tolerance. The output is left untouched when they differ or when
  // there are no vertices.
  const double first = widthsAt(0).start;
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    const Widths widths = widthsAt(i);
    if (widths.start != first || widths.end != first) return Acad::eNotApplicable;
  }
  width = first;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width) {
  if (width < 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  // The width is written to the present vertices only and is not remembered, so on an empty
  // polyline this has no effect, and vertices added later bring their own widths.
  for (std::size_t i = 0; i < vertices_.size(); ++i) setWidths(i, {width, width});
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
  return extrusion_.normal();
}
void AcDbPolyline::setNormal(const AcGeVector3d& normal) {
  assertWriteEnabled();
  extrusion_.setNormal(unitNormal(normal));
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
  return extrusion_.thickness();
}
Acad::ErrorStatus AcDbPolyline::setThickness(double thickness) {
  assertWriteEnabled();
  extrusion_.setThickness(thickness);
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
  // All vertices count here, including the last one of an open polyline, whose bulge shapes no
  // segment; isOnlyLines looks at real segments only, so the two can both answer true.
  for (const Vertex& vertex : vertices_) {
    if (vertex.bulge != 0.0) return Adesk::kTrue;
  }
  return Adesk::kFalse;
}
Adesk::Boolean AcDbPolyline::hasWidth() const {
  assertReadEnabled();
  if (!widths_) return Adesk::kFalse;
  // A list can exist and still hold no width, for instance after widths were set back to 0, so the
  // entries themselves are checked.
  for (const Widths& widths : *widths_) {
    if (widths.start != 0.0 || widths.end != 0.0) return Adesk::kTrue;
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

// Merges the vertex list and the optional widths into one record per vertex, the form that the
// path builder takes.
std::vector<BulgeVertex> AcDbPolyline::bulgeVertices() const {
  std::vector<BulgeVertex> result;
  result.reserve(vertices_.size());
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    const Widths widths = widthsAt(i);
    result.push_back({vertices_[i].point, vertices_[i].bulge, widths.start, widths.end});
  }
  return result;
}

namespace {
// A width the list need not keep: +0.0 exactly (a -0.0 is kept, so that it files as it came).
bool isPlainZero(double width) { return width == 0.0 && !std::signbit(width); }
}  // namespace

AcDbPolyline::Widths AcDbPolyline::widthsAt(std::size_t index) const {
  // An absent list stands for default widths at each vertex, so readers need not know whether it
  // exists.
  return widths_ ? (*widths_)[index] : Widths{};
}

void AcDbPolyline::setWidths(std::size_t index, Widths widths) {
  if (!widths_) {
    // Plain zeros need no list while there is none. Once a list exists, zeros are written into it
    // like other values, and it is not dropped again here.
    if (isPlainZero(widths.start) && isPlainZero(widths.end)) return;
    widths_ = std::make_unique<std::vector<Widths>>(vertices_.size());
  }
  (*widths_)[index] = widths;
}

void AcDbPolyline::appendVertex(const AcGePoint2d& point, double bulge, Widths widths) {
  vertices_.push_back({point, bulge});
  if (widths_) {
    widths_->push_back(widths);
  } else {
    // The vertex has already been added, so its index is the size less one, and a list created now
    // covers it.
    setWidths(vertices_.size() - 1, widths);
  }
}

// Replaces both lists at once. A widths list whose length differs from the vertex count is
// discarded, which leaves zero widths, and a list of plain zeros is not kept either.
void AcDbPolyline::takeVertices(std::vector<Vertex>&& vertices, std::vector<Widths>&& widths) {
  vertices_ = std::move(vertices);
  widths_.reset();
  if (widths.size() != vertices_.size()) return;
  const bool plain = std::all_of(widths.begin(), widths.end(),
                                 [](const Widths& w) { return isPlainZero(w.start) && isPlainZero(w.end); });
  if (!plain) widths_ = std::make_unique<std::vector<Widths>>(std::move(widths));
}

AcGePoint3d AcDbPolyline::toWorld(const AcGePoint2d& point) const {
  // The elevation serves as the third coordinate in the polyline's own system before the normal's
  // matrix turns the point into world space.
  return ocsToWorld(extrusion_.normal()) * AcGePoint3d(point.x, point.y, elevation_);
}
AcGePoint2d AcDbPolyline::toPlane(const AcGePoint3d& world) const {
  // The inverse of toWorld for points in the plane; for others the height above it is dropped,
  // which projects them along the normal.
  const AcGePoint3d local = worldToOcs(extrusion_.normal()) * world;
  return {local.x, local.y};
}
AcGeVector2d AcDbPolyline::toPlane(const AcGeVector3d& world) const {
  const AcGeVector3d local = worldToOcs(extrusion_.normal()) * world;
  return {local.x, local.y};
}

// The tests run from the emptiest case upwards: a lone vertex answers kPoint for any index, and an
// index past the last segment answers kEmpty. Coincident ends are tested before the bulge, so such
// a segment is never reported as an arc.
AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const {
  assertReadEnabled();
  if (vertices_.empty()) return kEmpty;
  if (vertices_.size() == 1) return kPoint;
  if (index >= segmentCount()) return kEmpty;
  const Vertex& from = vertices_[index];
  // The remainder wraps the closing segment: with four vertices and closure, segment 3 runs from
  // vertex 3 to vertex 0.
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
  // The helper works out centre, radius and angles in the plane; if the segment yields no arc the
  // answer is eNotApplicable and the output stays unchanged.
  if (!bulgeArc(vertices_[index].point, vertices_[(index + 1) % vertices_.size()].point, vertices_[index].bulge, plane)) {
    return Acad::eNotApplicable;
  }
  arc = worldArc(plane, extrusion_.normal(), elevation_);
  return Acad::eOk;
}

Adesk::Boolean AcDbPolyline::onSegAt(unsigned int index, const AcGePoint2d& point, double& param) const {
  assertReadEnabled();
  if (index >= segmentCount()) return Adesk::kFalse;
  const AcGePoint2d& a = vertices_[index].point;
  const AcGePoint2d& b = vertices_[(index + 1) % vertices_.size()].point;
  BulgeArc arc;
  if (bulgeArc(a, b, vertices_[index].bulge, arc)) {
    // The distance from the centre must match the radius within the point tolerance before the
    // angle is considered.
    if (std::fabs(point.distanceTo(arc.center) - arc.radius) > AcGeContext::gTol.equalPoint()) return Adesk::kFalse;
    double turned = std::atan2(point.y - arc.center.y, point.x - arc.center.x) - arc.startAngle;
    // The angle turned from the start is measured in the direction of the sweep, so the fraction
    // comes out positive for clockwise arcs too. With a sweep of -pi and a point a quarter turn
    // clockwise from the start, turned is -pi/2 and the fraction 0.5; on segment 2 that gives
    // parameter 2.5.
    turned = arc.sweep > 0.0 ? normalizeAngle(turned) : -normalizeAngle(-turned);
    const double fraction = turned / arc.sweep;
    if (fraction < 0.0 || fraction > 1.0) {
      // Rounding can put a point at an end just outside the sweep, and a hair before the start
      // even reads as almost a full turn. Such points are compared with the ends directly and get
      // the whole-number parameter of the vertex they match.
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
  // The projection on the segment divided by its squared length gives the fraction: from (0,0) to
  // (4,0) the point (1,0) yields 4 / 16 = 0.25. A segment without length takes fraction 0, which
  // avoids a division by zero.
  param = index + (length == 0.0 ? 0.0 : (point - a).dotProduct(b - a) / (length * length));
  return Adesk::kTrue;
}

bool AcDbPolyline::getCurvePath(CurvePath& path) const {
  buildBulgePath(bulgeVertices(), closed_, extrusion_.normal(), elevation_, path);
  // A polyline that yields no segments reports that it has no path.
  return !path.empty();
}

Acad::ErrorStatus AcDbPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const {
  assertReadEnabled();
  // The plane passes through the polyline's own origin raised to the elevation, not through a
  // vertex, so it is defined even without vertices.
  plane.set(toWorld(AcGePoint2d::kOrigin), extrusion_.normal());
  planarity = AcDb::kPlanar;
  // The plane is already set, so returning early leaves the answer at kPlanar; a single nonzero
  // bulge is enough for that.
  if (vertices_.size() < 2 || hasBulges()) return Acad::eOk;
  const AcGePoint2d& first = vertices_.front().point;
  AcGeVector2d direction;
  for (const Vertex& vertex : vertices_) {
    const AcGeVector2d step = vertex.point - first;
    if (step.isZeroLength()) continue;
    // The first vertex away from the start fixes the direction, and one later vertex off that line
    // settles for kPlanar. Vertices that coincide with the first are skipped, so a chain whose
    // points all coincide ends as kLinear.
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
    // Cross products summed around the vertices give twice the signed area of the straight-sided
    // polygon. The wrap to the first vertex applies to open polylines as well, so they are
    // measured as if a straight chord closed them.
    sum += a.x * b.y - b.x * a.y;
  }
  area = 0.5 * sum;
  for (unsigned int i = 0; i < segmentCount(); ++i) {
    BulgeArc arc;
    if (!bulgeArc(vertices_[i].point, vertices_[(i + 1) % n].point, vertices_[i].bulge, arc)) continue;
    // Each arc adds the area between itself and its chord, with the sign of its sweep, so arcs
    // bending inwards subtract. Two vertices 2 apart, closed, with bulge 1 on both, have polygon
    // area 0 and two half circles of radius 1, each adding pi/2, which makes pi in total.
    area += 0.5 * arc.radius * arc.radius * (arc.sweep - std::sin(arc.sweep));
  }
  // The sign is dropped only at the end, because until then it must tell outward arcs from inward
  // ones; a clockwise outline gives a negative sum.
  area = std::fabs(area);
  return Acad::eOk;
}

Adesk::Boolean AcDbPolyline::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  // The whole polyline is handed over, so the drawing side can ask it for bulges, widths and
  // closure itself.
  draw->geometry().pline(*this);
  return Adesk::kTrue;
}

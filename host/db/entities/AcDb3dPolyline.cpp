// The 3-D polyline: vertices, straight-segment geometry, edits and filing.
#include "db/entities/AcDb3dPolyline.h"

#include <memory>

#include "db/AcDbDwgFiler.h"
#include "db/detail/DxfGroupLoop.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/detail/CurvePath.h"
#include "db/entities/detail/EntityHelpers.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/AcGiCommonDraw.h"

using namespace cadhost::db::entities;

// Keeps a polyline as owned vertices in world coordinates and treats it as straight segments
// between neighbours. Plane, path, drawing and explode code work on the list that points() copies
// out, while edits and filing go to the vertices themselves. When closed_ is set, the path and
// explode code wrap from the last vertex to the first by a modulo, so no duplicate end vertex is
// stored. The DWG reader collects its data in locals and commits at the end, while the DXF reader
// fills the members as it goes.
ACRX_DEFINE_MEMBERS(AcDb3dPolyline);

AcDb3dPolyline::AcDb3dPolyline() = default;
// Each point becomes a vertex object of its own, so the caller's array is not needed afterwards.
AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, Adesk::Boolean closed)
    : type_(type), closed_(closed != Adesk::kFalse) {
  for (int i = 0; i < vertices.length(); ++i) vertices_.push_back(std::make_unique<AcDb3dPolylineVertex>(vertices[i]));
}
AcDb3dPolyline::~AcDb3dPolyline() = default;

AcDb::Poly3dType AcDb3dPolyline::polyType() const { return type_; }
// The type has no effect on geometry: path, drawing and explode code use straight segments
// whatever it is.
Acad::ErrorStatus AcDb3dPolyline::setPolyType(AcDb::Poly3dType type) {
  assertWriteEnabled();
  type_ = type;
  return Acad::eOk;
}
Adesk::Boolean AcDb3dPolyline::isClosed() const { return closed_ ? Adesk::kTrue : Adesk::kFalse; }
// Only the flag changes; the closing segment is derived from it whenever geometry is asked for.
Acad::ErrorStatus AcDb3dPolyline::makeClosed() {
  assertWriteEnabled();
  closed_ = true;
  return Acad::eOk;
}
Acad::ErrorStatus AcDb3dPolyline::makeOpen() {
  assertWriteEnabled();
  closed_ = false;
  return Acad::eOk;
}
// On success the polyline owns the vertex and deletes it with itself. On eNullObjectPointer
// nothing has been taken.
Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDb3dPolylineVertex* vertex) {
  if (vertex == nullptr) return Acad::eNullObjectPointer;
  assertWriteEnabled();
  vertices_.emplace_back(vertex);
  return Acad::eOk;
}
// The id is reset to null because the vertex is stored in the polyline and not given a database id
// here.
Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDbObjectId& id, AcDb3dPolylineVertex* vertex) {
  id = AcDbObjectId();
  return appendVertex(vertex);
}
// Hands out borrowed pointers in vertex order. They stay valid only as long as the polyline keeps
// those vertices; reading the object again from a file replaces them.
AcDbObjectIterator* AcDb3dPolyline::vertexIterator() const {
  std::vector<AcDbEntity*> entities;
  for (const auto& vertex : vertices_) entities.push_back(vertex.get());
  return new AcDbObjectIterator(std::move(entities));
}
// Returns copies, so callers may change the list, as drawing does when it adds the closing point.
std::vector<AcGePoint3d> AcDb3dPolyline::points() const {
  std::vector<AcGePoint3d> result;
  for (const auto& vertex : vertices_) result.push_back(vertex->position());
  return result;
}

// Looks for two independent directions from the first vertex, builds a plane from them and then
// tests every vertex against it. With (0,0,0), (1,0,0) and (1,1,0) the steps are (1,0,0) and
// (1,1,0), and their cross product gives the normal (0,0,1). Without vertices there is no base
// point, and both outputs stay untouched.
Acad::ErrorStatus AcDb3dPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const {
  const std::vector<AcGePoint3d> all = points();
  if (all.empty()) return Acad::eDegenerateGeometry;
  AcGeVector3d direction, normal;
  for (const AcGePoint3d& point : all) {
    const AcGeVector3d step = point - all.front();
    // A vertex that coincides with the first has no direction and would spoil the parallel test
    // and the cross product.
    if (step.isZeroLength()) continue;
    if (direction.isZeroLength()) {
      direction = step;
    } else if (normal.isZeroLength() && !direction.isParallelTo(step)) {
      normal = direction.crossProduct(step).normal();
    }
  }
  // No second direction was found, so the vertices lie on one line or on one point. Many planes
  // contain them; one perpendicular to a perpendicular of the line is picked, or the one with
  // normal +Z for a single point.
  if (normal.isZeroLength()) {
    planarity = AcDb::kLinear;
    plane.set(all.front(), direction.isZeroLength() ? AcGeVector3d::kZAxis : direction.perpVector());
    return Acad::eOk;
  }
  plane.set(all.front(), normal);
  for (const AcGePoint3d& point : all) {
    if (!plane.isOn(point, AcGeTol(1e-9, 1e-9))) {
      // The plane stays set to the one through the first independent vertices, though not all
      // vertices lie on it.
      planarity = AcDb::kNonPlanar;
      return Acad::eOk;
    }
  }
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

bool AcDb3dPolyline::getCurvePath(CurvePath& path) const {
  const std::vector<AcGePoint3d> all = points();
  // Set before the size check, so the flag is right even when no segment follows.
  path.closed = closed_;
  if (all.size() < 2) return false;
  // An open polyline has one segment fewer than vertices; a closed one has as many.
  const size_t count = closed_ ? all.size() : all.size() - 1;
  for (size_t i = 0; i < count; ++i) {
    // Segment i covers the parameters i to i + 1, so whole parameters fall on vertices, and its
    // marker is i + 1. With four vertices and closed_ set, the last segment runs from vertex 3 to
    // (3 + 1) % 4 = 0 over parameters 3 to 4.
    path.add(std::make_shared<AcGeLineSeg3d>(all[i], all[(i + 1) % all.size()]), static_cast<double>(i), i + 1.0,
             static_cast<Adesk::GsMarker>(i + 1));
  }
  return true;
}

Adesk::Boolean AcDb3dPolyline::subWorldDraw(AcGiWorldDraw* draw) {
  std::vector<AcGePoint3d> all = points();
  // The polyline primitive takes an open point list, so the first point is repeated to close it.
  // With only two vertices the closing edge would retrace the one segment, so it is left out.
  if (closed_ && all.size() > 2) all.push_back(all.front());
  if (all.size() >= 2) draw->geometry().polyline(static_cast<Adesk::UInt32>(all.size()), all.data());
  return Adesk::kTrue;
}

// Accepts non-uniform scaling too, because straight segments between world points stay straight
// under it and only the end points need moving.
Acad::ErrorStatus AcDb3dPolyline::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  for (auto& vertex : vertices_) vertex->setPosition(transform * vertex->position());
  return Acad::eOk;
}

// Makes one line per segment, counted as in getCurvePath, each with this polyline's properties.
// The lines are new objects handed over as raw pointers. Fewer than two vertices give eOk and no
// lines.
Acad::ErrorStatus AcDb3dPolyline::subExplode(AcDbVoidPtrArray& entities) const {
  const std::vector<AcGePoint3d> all = points();
  if (all.size() < 2) return Acad::eOk;
  const size_t count = closed_ ? all.size() : all.size() - 1;
  for (size_t i = 0; i < count; ++i) {
    auto* line = new AcDbLine(all[i], all[(i + 1) % all.size()]);
    line->setPropertiesFrom(this);
    entities.append(line);
  }
  return Acad::eOk;
}

// Grips carry the vertex index, as stretch points do, which lets both move routines share the
// code.
Acad::ErrorStatus AcDb3dPolyline::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  return subGetStretchPoints(points);
}
Acad::ErrorStatus AcDb3dPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  return subMoveStretchPointsAt(indices, offset);
}
Acad::ErrorStatus AcDb3dPolyline::subGetStretchPoints(AcGePoint3dArray& out) const {
  for (const auto& vertex : vertices_) out.append(vertex->position());
  return Acad::eOk;
}
Acad::ErrorStatus AcDb3dPolyline::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int i = 0; i < indices.length(); ++i) {
    // An index that matches no vertex is passed over without failing the call.
    if (indices[i] < 0 || indices[i] >= static_cast<int>(vertices_.size())) continue;
    AcDb3dPolylineVertex& vertex = *vertices_[static_cast<size_t>(indices[i])];
    vertex.setPosition(vertex.position() + offset);
  }
  return Acad::eOk;
}

// Vertices gather in a local list and replace the old ones only when the record has read to its
// end and its type is known; until then this class's members are unchanged.
Acad::ErrorStatus AcDb3dPolyline::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer); es != Acad::eOk) return es;
  Adesk::Int16 type = 0;
  bool closed = false;
  Adesk::UInt32 count = 0;
  filer->readInt16(&type);
  filer->readBool(&closed);
  filer->readUInt32(&count);
  std::vector<std::unique_ptr<AcDb3dPolylineVertex>> vertices;
  // Stops at the first read error, so the count alone does not decide how long the loop runs.
  for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    AcGePoint3d position;
    filer->readPoint3d(&position);
    vertices.push_back(std::make_unique<AcDb3dPolylineVertex>(position));
  }
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  const std::optional<AcDb::Poly3dType> polyType = filedMode(type, AcDb::k3dCubicSplinePoly);
  if (!polyType) return Acad::eFilerError;  // a type no polyline has: the record is damaged
  type_ = *polyType;
  closed_ = closed;
  vertices_ = std::move(vertices);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeInt16(static_cast<Adesk::Int16>(type_));
  filer->writeBool(closed_);
  filer->writeUInt32(static_cast<Adesk::UInt32>(vertices_.size()));
  for (const auto& vertex : vertices_) filer->writePoint3d(vertex->position());
  return filer->filerStatus();
}

// Takes the header section first, then one section per vertex marker until other data or an error
// comes.
Acad::ErrorStatus AcDb3dPolyline::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer); es != Acad::eOk) return es;
  if (const Acad::ErrorStatus es = expectSubclass(filer, L"AcDb3dPolyline"); es != Acad::eOk) return es;
  int flags = 0;
  Acad::ErrorStatus es = cadhost::db::detail::readDxfSection(filer, [&](const resbuf& item) {
    switch (item.restype) {
      // The header point is a dummy that the writer puts at the origin; it is accepted so that it
      // counts as handled, and its value is dropped.
      case 10: return true;
      case 70: flags = resbufInt(item); return true;
      default: return false;
    }
  });
  closed_ = (flags & 1) != 0;
  // Vertices are appended below, so the old list is emptied first.
  vertices_.clear();
  while (es == Acad::eOk && filer->atSubclassData(L"AcDb3dPolylineVertex")) {
    AcGePoint3d position;
    es = cadhost::db::detail::readDxfSection(filer, [&](const resbuf& item) {
      if (item.restype != 10) return false;
      position = resbufPoint(item);
      return true;
    });
    vertices_.push_back(std::make_unique<AcDb3dPolylineVertex>(position));
  }
  return es;
}

Acad::ErrorStatus AcDb3dPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDb3dPolyline");
  filer->writePoint3d(dxfCode(10), AcGePoint3d::kOrigin);
  // Gives 8 for an open polyline and 9 for a closed one; the reader looks only at bit 1.
  filer->writeInt16(dxfCode(70), static_cast<Adesk::Int16>(8 | (closed_ ? 1 : 0)));
  for (const auto& vertex : vertices_) {
    filer->writeSubclassMarker(L"AcDb3dPolylineVertex");
    filer->writePoint3d(dxfCode(10), vertex->position());
  }
  return filer->filerStatus();
}

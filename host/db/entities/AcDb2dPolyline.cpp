// The old-style 2-D polyline: vertices, geometry through the bulge path, edits and filing.
#include "db/entities/AcDb2dPolyline.h"

#include "db/AcDbDwgFiler.h"
#include "db/detail/DxfGroupLoop.h"
#include "db/detail/FiledValues.h"
#include "db/entities/detail/BulgePath.h"
#include "db/entities/detail/EntityHelpers.h"
#include "gi/AcGiCommonDraw.h"

using namespace cadhost::db::entities;

// Keeps a planar polyline as a list of owned vertices whose x and y lie in the coordinate system
// of normal_, at height elevation_ along it. Measuring, drawing and exploding start by flattening
// the vertices into plain bulge records, which go with the closed flag, normal and elevation to
// the shared bulge helpers. World points come out through vertexPosition, and grip offsets come
// back in through the opposite matrix. The readers must take fields as their writers put them, and
// the DWG reader changes this class's members only after its part of the record has been read and
// accepted.
ACRX_DEFINE_MEMBERS(AcDb2dPolyline);

namespace {
// Copies each vertex into a record without z, since the callers pass elevation_ and normal_
// separately. A bulge is the tangent of a quarter of the arc's included angle: 0 is a straight
// segment, 1 a half circle, and the sign gives the turning direction. The order of the vertices is
// kept, because each record describes the segment that leaves its vertex.
std::vector<BulgeVertex> bulgeVerticesOf(const std::vector<std::unique_ptr<AcDb2dVertex>>& vertices) {
  std::vector<BulgeVertex> result;
  for (const auto& vertex : vertices) {
    result.push_back({AcGePoint2d(vertex->position().x, vertex->position().y), vertex->bulge(), vertex->startWidth(),
                      vertex->endWidth()});
  }
  return result;
}
}  // namespace

AcDb2dPolyline::AcDb2dPolyline() = default;
// The z of the given points is replaced by the elevation, and every vertex starts with its own
// copy of the default widths.
AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation,
                               Adesk::Boolean closed, double defaultStartWidth, double defaultEndWidth,
                               const AcGeDoubleArray* bulges)
    : type_(type),
      closed_(closed != Adesk::kFalse),
      elevation_(elevation),
      defaultStartWidth_(defaultStartWidth),
      defaultEndWidth_(defaultEndWidth) {
  for (int i = 0; i < vertices.length(); ++i) {
    // The bulge array may be null or shorter than the vertex array; vertices beyond its end get
    // straight segments. With four vertices and bulges {1.0, 0.5}, vertices 2 and 3 get 0.
    const double bulge = bulges != nullptr && i < bulges->length() ? (*bulges)[i] : 0.0;
    vertices_.push_back(std::make_unique<AcDb2dVertex>(AcGePoint3d(vertices[i].x, vertices[i].y, elevation), bulge,
                                                       defaultStartWidth, defaultEndWidth));
  }
}
AcDb2dPolyline::~AcDb2dPolyline() = default;

AcDb::Poly2dType AcDb2dPolyline::polyType() const { return type_; }
// The range is checked before the write assertion, so a refused type leaves the object untouched.
// Changing the type does not alter the vertices.
Acad::ErrorStatus AcDb2dPolyline::setPolyType(AcDb::Poly2dType type) {
  if (!cadhost::db::detail::isWithin(type, AcDb::k2dSimplePoly, AcDb::k2dCubicSplinePoly)) return Acad::eInvalidInput;
  assertWriteEnabled();
  type_ = type;
  return Acad::eOk;
}
Adesk::Boolean AcDb2dPolyline::isClosed() const { return closed_ ? Adesk::kTrue : Adesk::kFalse; }
// Closing adds no vertex. The flag goes to the path, drawing and explode helpers together with the
// vertices, so the first point must not be repeated for it.
Acad::ErrorStatus AcDb2dPolyline::makeClosed() {
  assertWriteEnabled();
  closed_ = true;
  return Acad::eOk;
}
Acad::ErrorStatus AcDb2dPolyline::makeOpen() {
  assertWriteEnabled();
  closed_ = false;
  return Acad::eOk;
}
AcGeVector3d AcDb2dPolyline::normal() const { return normal_; }
// Stored vertices are not converted: their x and y are read in the new normal's coordinate system
// from here on, so the polyline swings in world space. The vector is brought to unit length
// because the plane and the matrices are built from it.
Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& normal) {
  assertWriteEnabled();
  normal_ = unitNormal(normal);
  return Acad::eOk;
}
double AcDb2dPolyline::elevation() const { return elevation_; }
// Shifts the whole polyline along its normal without visiting the vertices, because vertexPosition
// and the bulge helpers take the height from here.
Acad::ErrorStatus AcDb2dPolyline::setElevation(double elevation) {
  assertWriteEnabled();
  elevation_ = elevation;
  return Acad::eOk;
}
double AcDb2dPolyline::thickness() const { return thickness_; }
Acad::ErrorStatus AcDb2dPolyline::setThickness(double thickness) {
  assertWriteEnabled();
  thickness_ = thickness;
  return Acad::eOk;
}
double AcDb2dPolyline::defaultStartWidth() const { return defaultStartWidth_; }
double AcDb2dPolyline::defaultEndWidth() const { return defaultEndWidth_; }
// Vertices already in the list keep their own widths, and those are what drawing uses; the same
// holds for the end width.
Acad::ErrorStatus AcDb2dPolyline::setDefaultStartWidth(double width) {
  assertWriteEnabled();
  defaultStartWidth_ = width;
  return Acad::eOk;
}
Acad::ErrorStatus AcDb2dPolyline::setDefaultEndWidth(double width) {
  assertWriteEnabled();
  defaultEndWidth_ = width;
  return Acad::eOk;
}

// The raw pointer goes straight into a unique_ptr, so the caller must not delete the vertex or
// append it a second time. A null pointer is refused before anything changes.
Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* vertex) {
  if (vertex == nullptr) return Acad::eNullObjectPointer;
  assertWriteEnabled();
  vertices_.emplace_back(vertex);
  return Acad::eOk;
}
// The vertex lives inside the polyline and is given no database id here, so the caller gets a null
// id, even when the append fails.
Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDbObjectId& id, AcDb2dVertex* vertex) {
  id = AcDbObjectId();
  return appendVertex(vertex);
}
// The iterator works on a list of borrowed pointers made at the time of the call. Vertices
// appended later are not in it, and it must not outlive the vertices, which the polyline still
// owns and which both readers replace.
AcDbObjectIterator* AcDb2dPolyline::vertexIterator() const {
  std::vector<AcDbEntity*> entities;
  for (const auto& vertex : vertices_) entities.push_back(vertex.get());
  return new AcDbObjectIterator(std::move(entities));
}
// The z stored in the vertex is ignored in favour of elevation_. With normal +Z, a vertex at (2,
// 3, 9) and elevation 5, the result is (2, 3, 5).
AcGePoint3d AcDb2dPolyline::vertexPosition(const AcDb2dVertex& vertex) const {
  return ocsToWorld(normal_) * AcGePoint3d(vertex.position().x, vertex.position().y, elevation_);
}

// Needs no vertices: the plane follows from the normal and from the point at height elevation_ on
// it, so even an empty polyline reports a planar result.
Acad::ErrorStatus AcDb2dPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const {
  plane.set(ocsToWorld(normal_) * AcGePoint3d(0.0, 0.0, elevation_), normal_);
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

// The result tells the caller whether the helper produced any segment at all.
bool AcDb2dPolyline::getCurvePath(CurvePath& path) const {
  buildBulgePath(bulgeVerticesOf(vertices_), closed_, normal_, elevation_, path);
  return !path.empty();
}

// Returning true tells the graphics system that the drawing is complete and that no separate
// drawing per viewport is needed.
Adesk::Boolean AcDb2dPolyline::subWorldDraw(AcGiWorldDraw* draw) {
  drawBulges(bulgeVerticesOf(vertices_), closed_, normal_, elevation_, draw->geometry());
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDb2dPolyline::subTransformBy(const AcGeMatrix3d& transform) {
  // A non-uniform scale or a shear would turn the circular bulge arcs into ellipses, which a bulge
  // can't express, so such a transform is refused before anything changes.
  if (!transform.isUniScaledOrtho()) return Acad::eNotApplicable;
  assertWriteEnabled();
  const AcGeVector3d newNormal = unitNormal(AcGeVector3d(normal_).transformBy(transform));
  const AcGeMatrix3d toNewPlane = worldToOcs(newNormal);
  const bool mirrored = transform.det() < 0.0;
  const double scale = transform.scale();
  elevation_ = (toNewPlane * (transform * (ocsToWorld(normal_) * AcGePoint3d(0.0, 0.0, elevation_)))).z;
  for (auto& vertex : vertices_) {
    const AcGePoint3d local = toNewPlane * (transform * vertexPosition(*vertex));
    vertex->setPosition(AcGePoint3d(local.x, local.y, local.z));
    elevation_ = local.z;
    // A mirror reverses the turning direction as seen along the transformed normal, so each arc
    // would bend to the wrong side if its bulge kept its sign. A bulge of 0.5 becomes -0.5; the
    // size stays, as it depends only on the included angle.
    if (mirrored) vertex->setBulge(-vertex->bulge());
    // Widths are lengths in the plane and grow with the scale, unlike bulges: a width of 2 under a
    // scale of 3 becomes 6.
    vertex->setStartWidth(vertex->startWidth() * scale);
    vertex->setEndWidth(vertex->endWidth() * scale);
  }
  // Replaced only after the loop, because vertexPosition still reads the old normal for each
  // vertex.
  normal_ = newNormal;
  thickness_ *= scale;
  return Acad::eOk;
}

// The status is eOk whether or not the helper had anything to append.
Acad::ErrorStatus AcDb2dPolyline::subExplode(AcDbVoidPtrArray& entities) const {
  explodeBulges(bulgeVerticesOf(vertices_), closed_, normal_, elevation_, *this, entities);
  return Acad::eOk;
}

// Grip i is vertex i, the same numbering as the stretch points, so both edits can share one
// routine. The snap mode and id arrays are left as they came.
Acad::ErrorStatus AcDb2dPolyline::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  return subGetStretchPoints(points);
}
Acad::ErrorStatus AcDb2dPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  return subMoveStretchPointsAt(indices, offset);
}
Acad::ErrorStatus AcDb2dPolyline::subGetStretchPoints(AcGePoint3dArray& points) const {
  for (const auto& vertex : vertices_) points.append(vertexPosition(*vertex));
  return Acad::eOk;
}
Acad::ErrorStatus AcDb2dPolyline::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  // The offset arrives in world coordinates while vertices are stored in the plane's own, so it is
  // turned first.
  const AcGeVector3d local = worldToOcs(normal_) * offset;
  for (int i = 0; i < indices.length(); ++i) {
    // Indices outside the list are skipped and the remaining ones still apply.
    if (indices[i] < 0 || indices[i] >= static_cast<int>(vertices_.size())) continue;
    AcDb2dVertex& vertex = *vertices_[static_cast<size_t>(indices[i])];
    // The part of the offset along the normal is dropped, which keeps the polyline flat. With
    // normal +Z, an offset of (1, 2, 7) moves a vertex by (1, 2, 0).
    vertex.setPosition(vertex.position() + AcGeVector3d(local.x, local.y, 0.0));
  }
  return Acad::eOk;
}

// Reads into locals first, in exactly the order of dwgOutFields. A record that breaks off or holds
// an unknown type therefore leaves this class's members as they were.
Acad::ErrorStatus AcDb2dPolyline::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer); es != Acad::eOk) return es;
  Adesk::Int16 type = 0;
  bool closed = false;
  AcGeVector3d normal;
  double elevation = 0.0, thickness = 0.0, startWidth = 0.0, endWidth = 0.0;
  Adesk::UInt32 count = 0;
  filer->readInt16(&type);
  filer->readBool(&closed);
  filer->readVector3d(&normal);
  filer->readDouble(&elevation);
  filer->readDouble(&thickness);
  filer->readDouble(&startWidth);
  filer->readDouble(&endWidth);
  filer->readUInt32(&count);
  std::vector<std::unique_ptr<AcDb2dVertex>> vertices;
  // The filer status is part of the loop condition so that a damaged count can't keep the loop
  // running after the data has ended.
  for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    AcGePoint3d position;
    double bulge = 0.0, start = 0.0, end = 0.0;
    filer->readPoint3d(&position);
    filer->readDouble(&bulge);
    filer->readDouble(&start);
    filer->readDouble(&end);
    vertices.push_back(std::make_unique<AcDb2dVertex>(position, bulge, start, end));
  }
  // Checked before the type, because a failed read may leave the type at its initial 0, which
  // would pass as a simple polyline.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (!cadhost::db::detail::isWithin(type, AcDb::k2dSimplePoly, AcDb::k2dCubicSplinePoly)) {
    return cadhost::db::detail::refuseDwgValue(filer);
  }
  type_ = static_cast<AcDb::Poly2dType>(type);
  closed_ = closed;
  normal_ = filedNormal(filer, normal);
  elevation_ = elevation;
  thickness_ = thickness;
  defaultStartWidth_ = startWidth;
  defaultEndWidth_ = endWidth;
  vertices_ = std::move(vertices);
  return Acad::eOk;
}

// The count goes ahead of the vertices because the reader relies on it to know how many to take.
Acad::ErrorStatus AcDb2dPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeInt16(static_cast<Adesk::Int16>(type_));
  filer->writeBool(closed_);
  filer->writeVector3d(normal_);
  filer->writeDouble(elevation_);
  filer->writeDouble(thickness_);
  filer->writeDouble(defaultStartWidth_);
  filer->writeDouble(defaultEndWidth_);
  filer->writeUInt32(static_cast<Adesk::UInt32>(vertices_.size()));
  for (const auto& vertex : vertices_) {
    filer->writePoint3d(vertex->position());
    filer->writeDouble(vertex->bulge());
    filer->writeDouble(vertex->startWidth());
    filer->writeDouble(vertex->endWidth());
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dPolyline::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer); es != Acad::eOk) return es;
  if (const Acad::ErrorStatus es = expectSubclass(filer, L"AcDb2dPolyline"); es != Acad::eOk) return es;
  int flags = 0, curveType = 0;
  // The writer leaves group 210 out for +Z, so that is the value when the group is absent.
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  Acad::ErrorStatus es = cadhost::db::detail::readDxfSection(filer, [&](const resbuf& item) {
    switch (item.restype) {
      // The header point carries only the elevation, in its z; its x and y are unused.
      case 10: elevation_ = item.resval.rpoint[2]; return true;
      case 39: thickness_ = item.resval.rreal; return true;
      case 70: flags = resbufInt(item); return true;
      case 40: defaultStartWidth_ = item.resval.rreal; return true;
      case 41: defaultEndWidth_ = item.resval.rreal; return true;
      case 75:
        curveType = resbufInt(item);
        if (!isCurveType(curveType)) cadhost::db::detail::refuseDxfValue(filer, 75, L"curve type", curveType);
        return true;
      case 210: normal = resbufVector(item); return true;
      default: return false;
    }
  });
  closed_ = (flags & 1) != 0;
  // The curve type decides before the fit flag, and flag 4 is not consulted. Flags 5 with curve
  // type 6 give a closed cubic spline; flags 2 with no group 75 give an open fit curve.
  type_ = curveType == 5 ? AcDb::k2dQuadSplinePoly
          : curveType == 6 ? AcDb::k2dCubicSplinePoly
          : (flags & 2) != 0 ? AcDb::k2dFitCurvePoly
                             : AcDb::k2dSimplePoly;
  normal_ = unitNormal(normal);
  // The loop below only appends, so vertices from an earlier state have to go first.
  vertices_.clear();
  // There is no vertex count in DXF: each subclass marker announces one more vertex, and the first
  // other data or a failed section ends the list.
  while (es == Acad::eOk && filer->atSubclassData(L"AcDb2dVertex")) {
    AcGePoint3d position;
    // Reset for every vertex, since the writer omits zero bulges and widths; otherwise a value
    // from the previous vertex would carry over.
    double bulge = 0.0, start = 0.0, end = 0.0;
    es = cadhost::db::detail::readDxfSection(filer, [&](const resbuf& item) {
      switch (item.restype) {
        case 10: position = resbufPoint(item); return true;
        case 40: start = item.resval.rreal; return true;
        case 41: end = item.resval.rreal; return true;
        case 42: bulge = item.resval.rreal; return true;
        default: return false;
      }
    });
    vertices_.push_back(std::make_unique<AcDb2dVertex>(position, bulge, start, end));
  }
  return es;
}

Acad::ErrorStatus AcDb2dPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDb2dPolyline");
  filer->writePoint3d(dxfCode(10), AcGePoint3d(0.0, 0.0, elevation_));
  if (thickness_ != 0.0) filer->writeDouble(dxfCode(39), thickness_);
  // A closed quadratic spline gives 1 | 4 = 5, an open fit curve 2. Flag 4 covers both spline
  // types, so group 75 below has to tell them apart.
  const int flags = (closed_ ? 1 : 0) | (type_ == AcDb::k2dFitCurvePoly ? 2 : 0) |
                    (type_ == AcDb::k2dQuadSplinePoly || type_ == AcDb::k2dCubicSplinePoly ? 4 : 0);
  filer->writeInt16(dxfCode(70), static_cast<Adesk::Int16>(flags));
  if (defaultStartWidth_ != 0.0) filer->writeDouble(dxfCode(40), defaultStartWidth_);
  if (defaultEndWidth_ != 0.0) filer->writeDouble(dxfCode(41), defaultEndWidth_);
  if (type_ == AcDb::k2dQuadSplinePoly) filer->writeInt16(dxfCode(75), 5);
  if (type_ == AcDb::k2dCubicSplinePoly) filer->writeInt16(dxfCode(75), 6);
  if (normal_ != AcGeVector3d::kZAxis) filer->writeVector3d(dxfCode(210), normal_);
  for (const auto& vertex : vertices_) {
    filer->writeSubclassMarker(L"AcDb2dVertex");
    filer->writePoint3d(dxfCode(10), vertex->position());
    if (vertex->startWidth() != 0.0) filer->writeDouble(dxfCode(40), vertex->startWidth());
    if (vertex->endWidth() != 0.0) filer->writeDouble(dxfCode(41), vertex->endWidth());
    if (vertex->bulge() != 0.0) filer->writeDouble(dxfCode(42), vertex->bulge());
  }
  return filer->filerStatus();
}

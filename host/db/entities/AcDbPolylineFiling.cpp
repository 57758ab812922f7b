// The lightweight polyline's DWG and DXF filing (field order in AcDbPolyline.h).
#include <algorithm>
#include <optional>

#include "db/AcDbDwgFiler.h"
#include "db/detail/DxfGroupLoop.h"
#include "db/entities/AcDbPolyline.h"
#include "db/entities/detail/EntityHelpers.h"

using namespace cadhost::db::entities;

Acad::ErrorStatus AcDbPolyline::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer); es != Acad::eOk) return es;
  Adesk::UInt32 count = 0;
  bool closed = false, plinegen = false;
  AcGeVector3d normal;
  double elevation = 0.0, thickness = 0.0;
  filer->readUInt32(&count);
  filer->readBool(&closed);
  filer->readBool(&plinegen);
  filer->readVector3d(&normal);
  filer->readDouble(&elevation);
  filer->readDouble(&thickness);
  std::vector<Vertex> vertices;
  for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    Vertex vertex;
    filer->readPoint2d(&vertex.point);
    filer->readDouble(&vertex.bulge);
    filer->readDouble(&vertex.startWidth);
    filer->readDouble(&vertex.endWidth);
    vertices.push_back(vertex);
  }
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  vertices_ = std::move(vertices);
  closed_ = closed;
  plinegen_ = plinegen;
  normal_ = filedNormal(filer, normal);
  elevation_ = elevation;
  thickness_ = thickness;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeUInt32(static_cast<Adesk::UInt32>(vertices_.size()));
  filer->writeBool(closed_);
  filer->writeBool(plinegen_);
  filer->writeVector3d(normal_);
  filer->writeDouble(elevation_);
  filer->writeDouble(thickness_);
  for (const Vertex& vertex : vertices_) {
    filer->writePoint2d(vertex.point);
    filer->writeDouble(vertex.bulge);
    filer->writeDouble(vertex.startWidth);
    filer->writeDouble(vertex.endWidth);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer); es != Acad::eOk) return es;
  if (const Acad::ErrorStatus es = expectSubclass(filer, L"AcDbPolyline"); es != Acad::eOk) return es;
  std::vector<Vertex> vertices;
  std::optional<double> constantWidth;
  std::optional<int> stated;
  int flags = 0;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  Acad::ErrorStatus es = cadhost::db::detail::readDxfSection(filer, [&](const resbuf& item) {
    switch (item.restype) {
      case 90:  // checked against the vertices at the end: a damaged count must not size memory
        stated = resbufInt(item);
        vertices.reserve(static_cast<size_t>(std::clamp(*stated, 0, 4096)));
        return true;
      case 70: flags = resbufInt(item); return true;
      case 43: constantWidth = item.resval.rreal; return true;
      case 38: elevation_ = item.resval.rreal; return true;
      case 39: thickness_ = item.resval.rreal; return true;
      case 10: vertices.push_back({AcGePoint2d(item.resval.rpoint[0], item.resval.rpoint[1])}); return true;
      case 40: if (!vertices.empty()) vertices.back().startWidth = item.resval.rreal; return true;
      case 41: if (!vertices.empty()) vertices.back().endWidth = item.resval.rreal; return true;
      case 42: if (!vertices.empty()) vertices.back().bulge = item.resval.rreal; return true;
      case 91: return true;  // vertex identifier: not kept
      case 210: normal = resbufVector(item); return true;
      default: return false;
    }
  });
  if (es == Acad::eOk && stated && *stated != static_cast<int>(vertices.size())) {
    es = filer->setError(Acad::eBadDxfNumberList, L"\nError: the record states %d vertices (group 90) and holds %d",
                         *stated, static_cast<int>(vertices.size()));
  }
  if (constantWidth) {
    for (Vertex& vertex : vertices) vertex.startWidth = vertex.endWidth = *constantWidth;
  }
  vertices_ = std::move(vertices);
  closed_ = (flags & 1) != 0;
  plinegen_ = (flags & 128) != 0;
  normal_ = unitNormal(normal);
  return es;
}

Acad::ErrorStatus AcDbPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbPolyline");
  filer->writeInt32(dxfCode(90), static_cast<Adesk::Int32>(vertices_.size()));
  filer->writeInt16(dxfCode(70), static_cast<Adesk::Int16>((closed_ ? 1 : 0) | (plinegen_ ? 128 : 0)));
  double width = 0.0;
  const bool constant = getConstantWidth(width) == Acad::eOk;
  if (constant && width != 0.0) filer->writeDouble(dxfCode(43), width);
  if (elevation_ != 0.0) filer->writeDouble(dxfCode(38), elevation_);
  if (thickness_ != 0.0) filer->writeDouble(dxfCode(39), thickness_);
  for (const Vertex& vertex : vertices_) {
    filer->writePoint2d(dxfCode(10), vertex.point);
    if (!constant && (vertex.startWidth != 0.0 || vertex.endWidth != 0.0)) {
      filer->writeDouble(dxfCode(40), vertex.startWidth);
      filer->writeDouble(dxfCode(41), vertex.endWidth);
    }
    if (vertex.bulge != 0.0) filer->writeDouble(dxfCode(42), vertex.bulge);
  }
  if (normal_ != AcGeVector3d::kZAxis) filer->writeVector3d(dxfCode(210), normal_);
  return filer->filerStatus();
}

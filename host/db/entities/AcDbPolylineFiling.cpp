// The lightweight polyline's DWG and DXF filing (field order in AcDbPolyline.h).
#include <algorithm>
#include <optional>

#include "db/AcDbDwgFiler.h"
#include "db/detail/DxfGroupLoop.h"
#include "db/entities/AcDbPolyline.h"
#include "db/entities/detail/EntityHelpers.h"

using namespace cadhost::db::entities;

// Files the lightweight polyline in both formats, each reader taking back what its writer puts
// out. DWG is a fixed sequence: a count, the shared properties, then point, bulge and two widths
// for each vertex. DXF is a run of tagged groups in which values equal to the defaults may be
// missing, so its reader builds vertices as groups arrive and settles widths, flags and normal
// after the loop. Both readers gather vertices and widths in local lists and hand them over
// together through takeVertices. The base class files its part first in all four methods.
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
  std::vector<Widths> widths;
  // The lists grow one vertex at a time and the loop ends at the first failed read, so a damaged
  // count neither sizes memory nor keeps the loop running past the end of the data.
  for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    Vertex vertex;
    Widths vertexWidths;
    filer->readPoint2d(&vertex.point);
    filer->readDouble(&vertex.bulge);
    filer->readDouble(&vertexWidths.start);
    filer->readDouble(&vertexWidths.end);
    vertices.push_back(vertex);
    widths.push_back(vertexWidths);
  }
  // Nothing of the polyline's own has been assigned yet, so a failed read leaves these members as
  // they were.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  takeVertices(std::move(vertices), std::move(widths));
  closed_ = closed;
  plinegen_ = plinegen;
  extrusion_.setNormal(filedNormal(filer, normal));
  elevation_ = elevation;
  extrusion_.setThickness(thickness);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeUInt32(static_cast<Adesk::UInt32>(vertices_.size()));
  filer->writeBool(closed_);
  filer->writeBool(plinegen_);
  filer->writeVector3d(extrusion_.normal());
  filer->writeDouble(elevation_);
  filer->writeDouble(extrusion_.thickness());
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    // A width pair is written for every vertex, because the DWG reader takes four items per vertex
    // without asking.
    const Widths widths = widthsAt(i);
    filer->writePoint2d(vertices_[i].point);
    filer->writeDouble(vertices_[i].bulge);
    filer->writeDouble(widths.start);
    filer->writeDouble(widths.end);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer); es != Acad::eOk) return es;
  if (const Acad::ErrorStatus es = expectSubclass(filer, L"AcDbPolyline"); es != Acad::eOk) return es;
  std::vector<Vertex> vertices;
  std::vector<Widths> widths;  // made at the first width group: one per vertex from then on
  std::optional<double> constantWidth;
  std::optional<int> stated;
  int flags = 0;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  Acad::ErrorStatus es = cadhost::db::detail::readDxfSection(filer, [&](const resbuf& item) {
    switch (item.restype) {
      case 90:  // checked against the vertices at the end: a damaged count must not size memory
        stated = resbufInt(item);
        // The stated count is only a hint for reserving: 1000000 reserves 4096 and -5 reserves 0,
        // while the list still grows as far as the record's vertices need.
        vertices.reserve(static_cast<size_t>(std::clamp(*stated, 0, 4096)));
        return true;
      case 70: flags = resbufInt(item); return true;
      case 43: constantWidth = item.resval.rreal; return true;
      case 38: elevation_ = item.resval.rreal; return true;
      case 39: extrusion_.setThickness(item.resval.rreal); return true;
      case 10:
        vertices.push_back({AcGePoint2d(item.resval.rpoint[0], item.resval.rpoint[1])});
        // Once the width list exists it must stay as long as the vertex list, so each new vertex
        // brings its own entry.
        if (!widths.empty()) widths.emplace_back();
        return true;
      case 40:
      case 41:
        // A width ahead of the first vertex has no owner and is dropped.
        if (vertices.empty()) return true;
        // With the first width group arriving at the third vertex, the list is made three long:
        // two default entries and the one being filled.
        if (widths.empty()) widths.resize(vertices.size());
        (item.restype == 40 ? widths.back().start : widths.back().end) = item.resval.rreal;
        return true;
      case 42: if (!vertices.empty()) vertices.back().bulge = item.resval.rreal; return true;
      case 91: return true;  // vertex identifier: not kept
      case 210: normal = resbufVector(item); return true;
      default: return false;
    }
  });
  // A record without group 90 passes unchecked, and an earlier error from the loop is kept rather
  // than replaced.
  if (es == Acad::eOk && stated && *stated != static_cast<int>(vertices.size())) {
    es = filer->setError(Acad::eBadDxfNumberList, L"\nError: the record states %d vertices (group 90) and holds %d",
                         *stated, static_cast<int>(vertices.size()));
  }
  // Applied after the loop, so a constant width replaces per-vertex widths wherever group 43 stood
  // in the record.
  if (constantWidth) widths.assign(vertices.size(), Widths{*constantWidth, *constantWidth});
  takeVertices(std::move(vertices), std::move(widths));
  // Bit 1 is closed and bit 128 is plinegen, so 129 sets both.
  closed_ = (flags & 1) != 0;
  plinegen_ = (flags & 128) != 0;
  extrusion_.setNormal(unitNormal(normal));
  return es;
}

Acad::ErrorStatus AcDbPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbPolyline");
  filer->writeInt32(dxfCode(90), static_cast<Adesk::Int32>(vertices_.size()));
  filer->writeInt16(dxfCode(70), static_cast<Adesk::Int16>((closed_ ? 1 : 0) | (plinegen_ ? 128 : 0)));
  double width = 0.0;
  // A constant width goes out once as group 43, or not at all when it is 0; groups 40 and 41 are
  // written only when the widths differ.
  const bool constant = getConstantWidth(width) == Acad::eOk;
  if (constant && width != 0.0) filer->writeDouble(dxfCode(43), width);
  if (elevation_ != 0.0) filer->writeDouble(dxfCode(38), elevation_);
  if (extrusion_.thickness() != 0.0) filer->writeDouble(dxfCode(39), extrusion_.thickness());
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    const Vertex& vertex = vertices_[i];
    const Widths widths = widthsAt(i);
    // The point must come first: the reader gives widths and bulge to the vertex most recently
    // started.
    filer->writePoint2d(dxfCode(10), vertex.point);
    if (!constant && (widths.start != 0.0 || widths.end != 0.0)) {
      filer->writeDouble(dxfCode(40), widths.start);
      filer->writeDouble(dxfCode(41), widths.end);
    }
    if (vertex.bulge != 0.0) filer->writeDouble(dxfCode(42), vertex.bulge);
  }
  // The reader starts from +Z, so a normal left out here comes back as +Z.
  if (extrusion_.normal() != AcGeVector3d::kZAxis) filer->writeVector3d(dxfCode(210), extrusion_.normal());
  return filer->filerStatus();
}

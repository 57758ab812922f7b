// RowVarFixture: variable bar rows with guide curves given as plain data, the class's own part
// of a record written by hand in both forms (so that the readers meet records as a drawing
// holds them, damaged ones too), and the curves a row holds read back as data.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "concrete/bar/row/variable/MoRcBarRowVarReference.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "common/filing/MoRcOwnerDeepCloneFiler.h"
#include "db/entities/AcDb3dPolyline.h"
#include "db/entities/AcDbPolyline.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace rowvar_test {

// One guide entry. Shape version 0: the vertices of a 2-D polyline as (x, y, bulge); shape
// version 1: the points of a 3-D track. No points: a null entry.
struct Entry {
  Adesk::Int32 code = MoRcBarRowVarReference::kFirstCode;
  std::vector<AcGePoint3d> points;
  bool closed = false;

  bool operator==(const Entry&) const = default;
};

struct Guides {
  Adesk::Int16 version = 0;
  std::vector<Entry> first;
  std::vector<Entry> second;

  bool operator==(const Guides&) const = default;
};

// The curve of an entry in the shape version; null for a null entry.
inline std::unique_ptr<AcDbCurve> CurveOf(const Entry& entry, Adesk::Int16 version) {
  if (entry.points.empty()) return nullptr;
  if (version > 0) {
    AcGePoint3dArray points;
    for (const AcGePoint3d& point : entry.points) points.append(point);
    return std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, points, entry.closed ? Adesk::kTrue : Adesk::kFalse);
  }
  auto polyline = std::make_unique<AcDbPolyline>();
  for (unsigned int i = 0; i < entry.points.size(); ++i) {
    polyline->addVertexAt(i, AcGePoint2d(entry.points[i].x, entry.points[i].y), entry.points[i].z);
  }
  polyline->setClosed(entry.closed ? Adesk::kTrue : Adesk::kFalse);
  return polyline;
}

// A curve as an entry: a 3-D polyline's vertices as they stand, a 2-D polyline's as (x, y,
// bulge); the code given.
inline Entry EntryOf(const AcDbCurve* curve, Adesk::Int32 code) {
  Entry entry;
  entry.code = code;
  if (const auto* track = AcDb3dPolyline::cast(curve); track != nullptr) {
    AcGePoint3dArray points;
    Get3dPolylineVertices(track, points);
    // Get3dPolylineVertices repeats the first point of a closed track; the entry states it closed.
    if (track->isClosed() && !points.isEmpty()) points.removeLast();
    entry.points.assign(points.begin(), points.end());
    entry.closed = track->isClosed();
  } else if (const auto* polyline = AcDbPolyline::cast(curve); polyline != nullptr) {
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
      AcGePoint2d point;
      double bulge = 0.0;
      polyline->getPointAt(i, point);
      polyline->getBulgeAt(i, bulge);
      entry.points.emplace_back(point.x, point.y, bulge);
    }
    entry.closed = polyline->isClosed();
  }
  return entry;
}

// What the row holds.
inline Guides GuidesOf(const MoRcBarRowVarReference& row) {
  Guides guides;
  guides.version = row.shapeVersion();
  for (int i = 0; i < row.firstCurves().length(); ++i) {
    guides.first.push_back(EntryOf(static_cast<const AcDbCurve*>(row.firstCurves()[i]), row.firstCodes()[i]));
  }
  for (int i = 0; i < row.secondCurves().length(); ++i) {
    guides.second.push_back(EntryOf(static_cast<const AcDbCurve*>(row.secondCurves()[i]), row.secondCodes()[i]));
  }
  return guides;
}

// The bytes of a polyline's own DWG form, as a row files a version-0 curve.
inline std::vector<std::uint8_t> PolylineBytes(const AcDbCurve& curve) {
  MoRcOwnerDeepCloneFiler block;
  curve.dwgOut(&block);
  return block.bytes();
}

// Where a hand-written DWG part of the class is damaged.
struct DwgDamage {
  std::optional<Adesk::Int32> firstCount;   // n instead of the number of first entries
  std::optional<Adesk::UInt32> byteCount;   // every version-0 byte count instead of the real one
};

// The class's part of a DWG record: version, n, codes, curves, m, codes, curves.
inline void WriteGuides(DwgMemoryFiler& filer, const Guides& guides, const DwgDamage& damage = {}) {
  filer.writeInt16(guides.version);
  bool first = true;
  for (const std::vector<Entry>* list : {&guides.first, &guides.second}) {
    const auto count = static_cast<Adesk::Int32>(list->size());
    filer.writeInt32(first && damage.firstCount ? *damage.firstCount : count);
    first = false;
    for (const Entry& entry : *list) filer.writeUInt32(static_cast<Adesk::UInt32>(entry.code));
    for (const Entry& entry : *list) {
      if (guides.version > 0) {
        filer.writeInt32(static_cast<Adesk::Int32>(entry.points.size()));
        for (const AcGePoint3d& point : entry.points) filer.writePoint3d(point);
        continue;
      }
      const std::vector<std::uint8_t> bytes = PolylineBytes(*CurveOf(entry, 0));
      filer.writeUInt32(damage.byteCount.value_or(static_cast<Adesk::UInt32>(bytes.size())));
      filer.writeBytes(bytes.data(), bytes.size());
      filer.writeHardPointerId(AcDbHardPointerId());
      filer.writeHardPointerId(AcDbHardPointerId());
    }
  }
}

// The class's part of a DXF record: the marker and the groups in the order the class writes
// them.
inline void WriteDxfGuides(DxfMemoryFiler& filer, const Guides& guides) {
  const auto code = [](int value) { return static_cast<AcDb::DxfCode>(value); };
  filer.writeSubclassMarker(L"MoRcBarRowVarReference");
  filer.writeInt16(code(70), guides.version);
  int countCode = 71;
  for (const std::vector<Entry>* list : {&guides.first, &guides.second}) {
    const bool isFirst = countCode == 71;
    filer.writeInt16(code(countCode), static_cast<Adesk::Int16>(list->size()));
    for (const Entry& entry : *list) filer.writeInt16(code(countCode + 1), static_cast<Adesk::Int16>(entry.code));
    for (const Entry& entry : *list) {
      if (guides.version > 0) {
        filer.writeInt16(code(isFirst ? 75 : 76), static_cast<Adesk::Int16>(entry.points.size()));
        for (const AcGePoint3d& point : entry.points) filer.writePoint3d(code(isFirst ? 10 : 11), point);
        continue;
      }
      const std::vector<std::uint8_t> bytes = PolylineBytes(*CurveOf(entry, 0));
      filer.writeInt32(code(isFirst ? 90 : 91), static_cast<Adesk::Int32>(bytes.size()));
      filer.appendPair(DxfPair{310, bytes});
    }
    countCode = 73;
  }
}

// Shape version 1: a closed square track first, an open track second.
inline Guides TracksGuides() {
  Guides guides;
  guides.version = 1;
  guides.first = {{0, {{0, 0, 0}, {0, 500, 10}, {-40, 500, 20}, {-40, 0, 30}}, false}};
  guides.second = {{1, {{0, 0, 5}, {1000, 200, 5}}, false}, {1, {{10, 10, 0}, {20, 20, 1}, {30, 10, 2}}, false}};
  return guides;
}

// Shape version 0: two boundary lines, one with an arc, and a filler.
inline Guides BoundaryGuides() {
  Guides guides;
  guides.version = 0;
  guides.first = {{0, {{0, -100, 0}, {0, 300, 0.5}, {100, 400, 0}}, false}, {2, {{0, 0, 0}, {1000, 0, 0}}, false}};
  guides.second = {{1, {{1000, -100, 0}, {1200, 400, 0}}, false}};
  return guides;
}

class RowVar : public rowmodel_test::RowModel {
 protected:
  // A variable row of `definition` on the straight path (0,0)-(1000,0) with four gaps of 250,
  // outside the drawing.
  static std::unique_ptr<MoRcBarRowVarReference> newVarRow(AcDbObjectId definition = AcDbObjectId::kNull) {
    auto row = std::make_unique<MoRcBarRowVarReference>();
    if (!definition.isNull()) {
      EXPECT_EQ(row->setDefinitionId(definition, 0), Acad::eOk);
    }
    row->setFixedAngle(-1.0);
    AcGeDoubleArray values;
    values.append(4.0);
    values.append(250.0);
    row->appendSubRowValues(values);
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(1000, 0, 0));
    EXPECT_EQ(row->setPathFromPoints(points, AcGeDoubleArray(), AcGeVector3d::kYAxis, AcGeVector3d::kZAxis),
              Acad::eOk);
    return row;
  }

  // Gives the row the guide curves by reading them back with its own record.
  static void setGuides(MoRcBarRowVarReference& row, const Guides& guides) {
    DwgMemoryFiler filer;
    ASSERT_EQ(row.MoRcBarRowReference::dwgOutFields(&filer), Acad::eOk);
    WriteGuides(filer, guides);
    filer.rewind();
    ASSERT_EQ(row.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(GuidesOf(row), guides);
  }
};

}  // namespace rowvar_test

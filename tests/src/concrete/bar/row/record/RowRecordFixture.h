// RowRecordFixture: a row's record written field by field in the layout a drawing holds, so
// that the row's reader meets records of every version (and damaged ones) exactly as another
// build or a damaged file would give them, and its writer can be compared with them.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/filing/DxfItems.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "common/filing/MoRcOwnerDeepCloneFiler.h"
#include "db/entities/AcDbPolyline.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "support/ConcreteDrawing.h"

namespace rowrecord_test {

// The row part of a record. Offsets and their signs as filed; variants as the unsigned
// entries of the DWG record.
struct RowFields {
  Adesk::Int32 version = 2;
  double fixedAngle = 0.5;
  double rowLength = 900.0;
  double nominalStartOffset = -25.0;
  double nominalEndOffset = 30.0;
  double startOffset = -25.0;
  double endOffset = -30.0;
  double startRemainder = 1.5;
  double endRemainder = 2.5;
  bool hideOverlapping = true;
  double overlapHalfWidth = 6.0;
  Adesk::UInt8 placementKind = 3;
  // Path vertices (x, y, bulge); none: an empty polyline.
  std::vector<AcGePoint3d> path = {AcGePoint3d(0, 0, 0.0), AcGePoint3d(600, 0, 0.41421356237309503),
                                   AcGePoint3d(900, 300, 0.0)};
  AcGeVector3d rowNormal = AcGeVector3d(0, 0, 1);
  AcGeVector3d referenceDirection = AcGeVector3d(0, 1, 0);
  std::vector<double> subRows = {3.0, 100.0, 2.0, 150.0};
  std::vector<Adesk::UInt32> variants = {0u, 4294967295u, 2u};
  AcGePoint3d referencePoint = AcGePoint3d(500, 200, 0);
  std::vector<AcGeVector3d> barVectors = {AcGeVector3d(1, 0, 0), AcGeVector3d(0, 2, 0)};
};

inline std::unique_ptr<AcDbPolyline> PathOf(const RowFields& fields) {
  auto path = std::make_unique<AcDbPolyline>();
  for (unsigned i = 0; i < fields.path.size(); ++i) {
    path->addVertexAt(i, AcGePoint2d(fields.path[i].x, fields.path[i].y), fields.path[i].z);
  }
  return path;
}

// Where a hand-written DWG record stops or is damaged.
struct DwgDamage {
  std::optional<Adesk::UInt32> blockSize;      // the size field instead of the block's size
  bool endAfterFixedFields = false;            // the record ends after field 12
  std::optional<Adesk::Int32> subRowCount;     // the count instead of the values' number
  bool endAfterSubRows = false;                // the record ends after the sub-row values
};

inline DwgDamage BlockSize(Adesk::UInt32 size) {
  DwgDamage damage;
  damage.blockSize = size;
  return damage;
}
inline DwgDamage EndAfterFixedFields() {
  DwgDamage damage;
  damage.endAfterFixedFields = true;
  return damage;
}
inline DwgDamage SubRowCountThenEnd(Adesk::Int32 count) {
  DwgDamage damage;
  damage.subRowCount = count;
  damage.endAfterSubRows = true;
  return damage;
}

// The placed bar's part of an empty row, then the row part.
inline void WriteDwgRecord(DwgMemoryFiler& filer, const RowFields& f, const DwgDamage& damage = {}) {
  MoRcBarRowReference base;
  base.MoRcBarReference::dwgOutFields(&filer);
  filer.writeInt32(f.version);
  for (const double value : {f.fixedAngle, f.rowLength, f.nominalStartOffset, f.nominalEndOffset, f.startOffset,
                             f.endOffset, f.startRemainder, f.endRemainder}) {
    filer.writeDouble(value);
  }
  filer.writeBoolean(f.hideOverlapping ? Adesk::kTrue : Adesk::kFalse);
  filer.writeDouble(f.overlapHalfWidth);
  filer.writeUInt8(f.placementKind);
  if (damage.endAfterFixedFields) return;
  MoRcOwnerDeepCloneFiler block(&filer);
  PathOf(f)->dwgOut(&block);
  filer.writeUInt32(damage.blockSize.value_or(static_cast<Adesk::UInt32>(block.bytes().size())));
  filer.writeBytes(block.bytes().data(), block.bytes().size());
  filer.writeHardPointerId(AcDbHardPointerId());
  filer.writeHardPointerId(AcDbHardPointerId());
  filer.writeVector3d(f.rowNormal);
  filer.writeVector3d(f.referenceDirection);
  filer.writeInt32(damage.subRowCount.value_or(static_cast<Adesk::Int32>(f.subRows.size())));
  for (const double value : f.subRows) filer.writeDouble(value);
  if (damage.endAfterSubRows) return;
  filer.writeInt32(static_cast<Adesk::Int32>(f.variants.size()));
  for (const Adesk::UInt32 entry : f.variants) filer.writeUInt32(entry);
  if (f.version > 0) filer.writePoint3d(f.referencePoint);
  if (f.version > 1) {
    filer.writeInt32(static_cast<Adesk::Int32>(f.barVectors.size()));
    for (const AcGeVector3d& vector : f.barVectors) filer.writeVector3d(vector);
  }
}

using rebar::filing::Code;

// The placed bar's part of an empty row, the subclass marker, the row's groups in the order a
// row writes them, and the embedded path.
inline void WriteDxfRecord(DxfMemoryFiler& filer, const RowFields& f) {
  MoRcBarRowReference base;
  base.MoRcBarReference::dxfOutFields(&filer);
  filer.writeSubclassMarker(L"MoRcBarRowReference");
  filer.writeInt32(Code(90), f.version);
  int code = 41;
  for (const double value : {f.fixedAngle, f.rowLength, f.nominalStartOffset, f.nominalEndOffset, f.startOffset,
                             f.endOffset, f.startRemainder, f.endRemainder}) {
    filer.writeDouble(Code(code++), value);
  }
  filer.writeBool(Code(71), f.hideOverlapping);
  filer.writeDouble(Code(49), f.overlapHalfWidth);
  filer.writeInt16(Code(72), f.placementKind);
  filer.writeVector3d(Code(11), f.rowNormal);
  filer.writeVector3d(Code(12), f.referenceDirection);
  for (const double value : f.subRows) filer.writeDouble(Code(40), value);
  for (const Adesk::UInt32 entry : f.variants) filer.writeInt32(Code(91), static_cast<Adesk::Int32>(entry));
  if (f.version > 0) filer.writePoint3d(Code(10), f.referencePoint);
  if (f.version > 1) {
    for (const AcGeVector3d& vector : f.barVectors) filer.writeVector3d(Code(13), vector);
  }
  filer.writeEmbeddedObjectStart();
  PathOf(f)->dxfOutFields(&filer);
}

// The fields as the row writes them back: the current offsets as distances.
inline RowFields AsWrittenBack(RowFields fields) {
  fields.startOffset = std::abs(fields.startOffset);
  fields.endOffset = std::abs(fields.endOffset);
  return fields;
}

class RowRecord : public concrete_test::ConcreteDrawing {
 protected:
  static std::vector<double> subRowsOf(const MoRcBarRowReference& row) {
    std::vector<double> values;
    for (int i = 0; row.subRows() != nullptr && i < row.subRows()->length(); ++i) values.push_back(row.subRows()->at(i));
    return values;
  }
  static std::vector<Adesk::Int32> positionsOf(const MoRcBarRowReference& row) {
    AcArray<Adesk::Int32> list;
    row.positionList(list);
    return std::vector<Adesk::Int32>(list.begin(), list.end());
  }
  // Path vertices as (x, y, bulge).
  static std::vector<AcGePoint3d> pathOf(const MoRcBarRowReference& row) {
    std::vector<AcGePoint3d> points;
    for (unsigned i = 0; row.path() != nullptr && i < row.path()->numVerts(); ++i) {
      AcGePoint2d point;
      double bulge = 0.0;
      row.path()->getPointAt(i, point);
      row.path()->getBulgeAt(i, bulge);
      points.emplace_back(point.x, point.y, bulge);
    }
    return points;
  }
  static std::vector<AcGeVector3d> barVectorsOf(const MoRcBarRowReference& row) {
    std::vector<AcGeVector3d> vectors;
    for (int i = 0; row.barVectors() != nullptr && i < row.barVectors()->length(); ++i) {
      vectors.push_back(row.barVectors()->at(i));
    }
    return vectors;
  }

  // The row read from `fields` matches them: offsets as distances, nominal ones signed, the
  // reference point only from version 1, bar vectors only from version 2.
  static void expectFields(const MoRcBarRowReference& row, const RowFields& f) {
    EXPECT_EQ(row.version(), f.version);
    EXPECT_EQ(row.fixedAngle(), f.fixedAngle);
    EXPECT_EQ(row.rowLength(), f.rowLength);
    EXPECT_EQ(row.nominalStartOffset(), f.nominalStartOffset);
    EXPECT_EQ(row.nominalEndOffset(), f.nominalEndOffset);
    EXPECT_EQ(row.startOffset(false), std::abs(f.startOffset));
    EXPECT_EQ(row.endOffset(false), std::abs(f.endOffset));
    EXPECT_EQ(row.startRemainder(), f.startRemainder);
    EXPECT_EQ(row.endRemainder(), f.endRemainder);
    Adesk::Int32 flag = -1;
    double thickness = -1.0;
    row.overlapCheck(flag, thickness);
    EXPECT_EQ(flag, f.hideOverlapping ? 1 : 0);
    if (f.hideOverlapping) {
      EXPECT_EQ(thickness, 2.0 * f.overlapHalfWidth);
    }
    EXPECT_EQ(row.placementKind(), f.placementKind);
    EXPECT_EQ(pathOf(row), f.path);
    EXPECT_EQ(row.rowNormal(), f.rowNormal);
    EXPECT_EQ(row.referenceDirection(), f.referenceDirection);
    EXPECT_EQ(subRowsOf(row), f.subRows);
    std::vector<Adesk::Int32> variants;
    for (const Adesk::UInt32 entry : f.variants) variants.push_back(static_cast<Adesk::Int32>(entry));
    EXPECT_EQ(positionsOf(row), variants);
    EXPECT_EQ(row.referencePoint(), f.version > 0 ? f.referencePoint : AcGePoint3d::kOrigin);
    EXPECT_EQ(barVectorsOf(row), f.version > 1 ? f.barVectors : std::vector<AcGeVector3d>{});
  }
};

}  // namespace rowrecord_test

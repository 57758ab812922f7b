// Hand-written bar definition records of every class version, built item by item from the
// record layout (not by the class's own writer), so that old layouts can be read and the
// class's writer compared with them.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/AcDbObjectId.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

namespace barfiling_test {

// The flags are int rather than bool so that a record can hold values such as 2, -1 or 127. The
// DXF record carries them unchanged, and the binary one passes them through writeBoolean.
struct VertexValues {
  AcGePoint3d point;
  double lengthValue = 0.0;
  AcGeVector3d direction;
  int arcStart = 0;
  int secondFlag = 0;
  double halfBend = 0.0;
  double angleValue = 0.0;
};

// Only the point is set. Lengths, directions and angles stay zero and are not worked out from the
// neighbouring vertices.
inline VertexValues At(double x, double y) {
  VertexValues vertex;
  vertex.point.set(x, y, 0.0);
  return vertex;
}

struct EndValues {
  std::int16_t type = 0;
  double bendFactor = 0.0;
  double angle = 0.0;
  AcGeVector3d direction;
  // As the given lengths derive them at diameter 10, so that a record reads back unchanged.
  double length = 30.0;
  // Tied to the diameter of the record: 30.0 / 10.0 = 3.0. A test that changes one of the three
  // must change the others to keep them consistent.
  double lengthInDiameters = 3.0;
  // Written from version 4 on only, like the next field; older records leave both out.
  double givenLength = 30.0;
  double givenLengthInDiameters = -1.0;
};

// The number of vectors is independent of the vertex count, and both writers store it ahead of the
// vectors.
struct VariantValues {
  std::vector<AcGeVector3d> vectors;  // k = vectors.size()
  std::uint32_t value = 1;
};

// The values of one record; texts may be empty.
struct RecordValues {
  // Decides which items are written: 1 adds origin and axes, 2 the reference point, 3 flagByte, 4
  // the given lengths of both ends, 5 secondFlag. Nothing is tied to 6, so such a record differs
  // from one of version 5 in the number alone.
  std::int16_t version = 6;
  std::wstring itemKey = L"12";
  std::wstring firstText = L"10 505";
  std::wstring secondText = L"S220";
  std::wstring name = L"L;1";
  double diameter = 10.0;
  std::vector<VertexValues> vertices = {At(0, 0), At(100, 0), At(100, 50)};
  EndValues ends[2];
  std::int16_t shapeCode = -2;
  std::int16_t auxShapeCode = -2;
  double steps[3] = {0.001, 5.0, 5.0};
  // Goes whole into DXF group 90 but is narrowed to 16 bits in the binary record, so values
  // outside -32768 to 32767 suit DXF tests only.
  std::int32_t isolines = 4;
  AcGeVector3d firstDirection = AcGeVector3d(-1, 0, 0);
  AcGeVector3d secondDirection = AcGeVector3d(0, 1, 0);
  int shapeFlag = 1;
  std::int16_t surplusMode = 0;
  double directionValues[2] = {0.5, 0.25};
  std::int16_t segmentRounding = -1;
  double minBendFactors[2] = {4.0, 7.0};
  std::wstring thirdText = L"?";
  std::wstring fourthText = L"?";
  AcGePoint3d extraPoint = AcGePoint3d(1, 2, 3);
  // Zero leaves the whole variant block out of the record, even when variants is filled.
  int variable = 0;
  // Written as it stands and not derived from variants.size(), so the two may differ.
  std::int16_t variantCount = 2;
  std::int16_t labelStyle = 1;
  std::vector<VariantValues> variants;
  std::int16_t shapeNumber = 7;
  // Coordinate system of version 1 on: origin and axes.
  AcGePoint3d origin = AcGePoint3d(10, 20, 0);
  AcGeVector3d axes[3] = {AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0), AcGeVector3d(0, 0, 1)};
  AcGePoint3d referencePoint = AcGePoint3d(0, 0, 5);
  // Not a plain 0 or 1: the readers are expected to turn 5 into 1.
  std::int8_t flagByte = 5;
  std::int8_t secondFlag = 1;
};

// The base part: the platform's owner, then the two class levels (23/0 and 23/1).
inline void WriteDwgBase(DwgMemoryFiler& filer) {
  filer.writeSoftPointerId(AcDbSoftPointerId());
  for (Adesk::UInt32 version : {0u, 1u}) {
    filer.writeUInt32(23);
    filer.writeUInt32(version);
  }
}

// The binary form has no group codes, so the order and width of the items are the layout: one item
// too many or too few shifts all that follow. The filer is left at its end, and the caller rewinds
// it before reading.
inline void WriteDwgRecord(DwgMemoryFiler& f, const RecordValues& r) {
  WriteDwgBase(f);
  // The class's own number and version are 16-bit here, unlike the 32-bit pairs of the base part.
  f.writeInt16(23);
  f.writeInt16(r.version);
  for (const std::wstring* text : {&r.itemKey, &r.firstText, &r.secondText, &r.name}) f.writeString(text->c_str());
  f.writeDouble(r.diameter);
  f.writeUInt32(static_cast<Adesk::UInt32>(r.vertices.size()));
  for (const VertexValues& v : r.vertices) {
    f.writePoint3d(v.point);
    f.writeDouble(v.lengthValue);
    f.writeVector3d(v.direction);
    f.writeBoolean(v.arcStart);
    f.writeBoolean(v.secondFlag);
    f.writeDouble(v.halfBend);
    f.writeDouble(v.angleValue);
  }
  for (const EndValues& e : r.ends) {
    f.writeInt16(e.type);
    f.writeDouble(e.bendFactor);
    f.writeDouble(e.angle);
    f.writeVector3d(e.direction);
    f.writeDouble(e.length);
    f.writeDouble(e.lengthInDiameters);
    // These sit inside the end loop, not at the tail: from version 4 on each end has eight items
    // instead of six, which moves everything after the ends by four.
    if (r.version >= 4) {
      f.writeDouble(e.givenLength);
      f.writeDouble(e.givenLengthInDiameters);
    }
  }
  f.writeInt16(r.shapeCode);
  f.writeInt16(r.auxShapeCode);
  for (double step : r.steps) f.writeDouble(step);
  f.writeInt16(static_cast<Adesk::Int16>(r.isolines));
  f.writeVector3d(r.firstDirection);
  f.writeVector3d(r.secondDirection);
  f.writeBoolean(r.shapeFlag);
  f.writeInt16(r.surplusMode);
  for (double value : r.directionValues) f.writeDouble(value);
  f.writeInt16(r.segmentRounding);
  for (double factor : r.minBendFactors) f.writeDouble(factor);
  f.writeString(r.thirdText.c_str());
  f.writeString(r.fourthText.c_str());
  f.writePoint3d(r.extraPoint);
  f.writeBoolean(r.variable);
  // Two variants of 2 and 6 vectors give 3 + (1 + 2 + 1) + (1 + 6 + 1) = 15 items. A reader has to
  // pass all six vectors of the second, even if it keeps four, to find its value.
  if (r.variable) {
    f.writeInt16(r.variantCount);
    f.writeInt16(r.labelStyle);
    f.writeUInt32(static_cast<Adesk::UInt32>(r.variants.size()));
    for (const VariantValues& variant : r.variants) {
      f.writeUInt32(static_cast<Adesk::UInt32>(variant.vectors.size()));
      for (const AcGeVector3d& vector : variant.vectors) f.writeVector3d(vector);
      f.writeUInt32(variant.value);
    }
  }
  f.writeInt16(r.shapeNumber);
  f.writeSoftPointerId(AcDbSoftPointerId());
  f.writeUInt32(0);  // owners
  f.writeUInt32(0);  // summaries
  // The version 4 items have no step here because they were written with the ends.
  if (r.version >= 1) {
    f.writePoint3d(r.origin);
    for (const AcGeVector3d& axis : r.axes) f.writeVector3d(axis);
  }
  if (r.version >= 2) f.writePoint3d(r.referencePoint);
  if (r.version >= 3) f.writeInt8(r.flagByte);
  if (r.version >= 5) f.writeInt8(r.secondFlag);
}

inline void Add(std::vector<DxfPair>& pairs, int code, DxfPair::Value value) { pairs.push_back({code, std::move(value)}); }
inline AcGePoint3d AsPoint(const AcGeVector3d& v) { return AcGePoint3d(v.x, v.y, v.z); }

// Returns the pairs instead of filing them, so that a test can change a code or cut the list
// before Fill. Codes repeat, so position tells items apart: the first group 40 is the diameter,
// later ones are half bends, bend factors and steps.
inline std::vector<DxfPair> DxfRecord(const RecordValues& r) {
  std::vector<DxfPair> p;
  Add(p, 100, std::wstring(L"MoRcBarDefinition"));
  Add(p, 70, std::int64_t{23});
  Add(p, 70, std::int64_t{r.version});
  Add(p, 300, r.itemKey);
  Add(p, 300, r.firstText);
  Add(p, 300, r.secondText);
  Add(p, 1, r.name);
  Add(p, 40, r.diameter);
  Add(p, 70, static_cast<std::int64_t>(r.vertices.size()));
  for (const VertexValues& v : r.vertices) {
    Add(p, 10, v.point);
    Add(p, 11, AsPoint(v.direction));
    Add(p, 280, std::int64_t{v.arcStart});
    Add(p, 281, std::int64_t{v.secondFlag});
    Add(p, 40, v.halfBend);
    Add(p, 41, v.lengthValue);
    Add(p, 50, v.angleValue);
  }
  for (const EndValues& e : r.ends) {
    Add(p, 70, std::int64_t{e.type});
    Add(p, 50, e.angle);
    Add(p, 40, e.bendFactor);
    Add(p, 41, e.length);
    Add(p, 42, e.lengthInDiameters);
    // Here the given lengths come before the direction, while the binary record has them after all
    // other items of the end.
    if (r.version >= 4) {
      Add(p, 43, e.givenLength);
      Add(p, 44, e.givenLengthInDiameters);
    }
    Add(p, 10, AsPoint(e.direction));
  }
  Add(p, 70, std::int64_t{r.shapeCode});
  Add(p, 71, std::int64_t{r.auxShapeCode});
  for (double step : r.steps) Add(p, 40, step);
  Add(p, 90, std::int64_t{r.isolines});
  Add(p, 10, AsPoint(r.firstDirection));
  Add(p, 11, AsPoint(r.secondDirection));
  Add(p, 280, std::int64_t{r.shapeFlag});
  Add(p, 70, std::int64_t{r.surplusMode});
  for (double value : r.directionValues) Add(p, 40, value);
  Add(p, 70, std::int64_t{r.segmentRounding});
  for (double factor : r.minBendFactors) Add(p, 40, factor);
  Add(p, 300, r.thirdText);
  Add(p, 300, r.fourthText);
  Add(p, 10, r.extraPoint);
  Add(p, 280, std::int64_t{r.variable});
  if (r.variable) {
    Add(p, 70, std::int64_t{r.variantCount});
    Add(p, 70, std::int64_t{r.labelStyle});
    Add(p, 90, static_cast<std::int64_t>(r.variants.size()));
    for (const VariantValues& variant : r.variants) {
      Add(p, 90, static_cast<std::int64_t>(variant.vectors.size()));
      for (const AcGeVector3d& vector : variant.vectors) Add(p, 10, AsPoint(vector));
      Add(p, 90, std::int64_t{variant.value});
    }
  }
  Add(p, 70, std::int64_t{r.shapeNumber});
  Add(p, 330, AcDbObjectId());
  Add(p, 90, std::int64_t{0});
  Add(p, 90, std::int64_t{0});
  if (r.version >= 1) {
    Add(p, 10, r.origin);
    Add(p, 11, AsPoint(r.axes[0]));
    Add(p, 12, AsPoint(r.axes[1]));
    Add(p, 13, AsPoint(r.axes[2]));
  }
  if (r.version >= 2) Add(p, 10, r.referencePoint);
  if (r.version >= 3) Add(p, 280, std::int64_t{r.flagByte});
  // Shares group 280 with flagByte, so only the order separates them.
  if (r.version >= 5) Add(p, 280, std::int64_t{r.secondFlag});
  return p;
}

// ASSERT_EQ needs a void function and leaves only Fill when a pair is refused; the calling test
// runs on with the pairs appended so far.
inline void Fill(DxfMemoryFiler& filer, const std::vector<DxfPair>& pairs) {
  for (const DxfPair& pair : pairs) ASSERT_EQ(filer.appendPair(pair), Acad::eOk) << "group " << pair.code;
}

}  // namespace barfiling_test

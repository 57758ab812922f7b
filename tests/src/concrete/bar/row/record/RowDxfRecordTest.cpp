// The row's DXF record: records of versions 0, 1 and 2 read and written back pair for pair,
// groups in another order, the statuses of a record that cannot be read, and a row written
// through either filer and read back whole.
#include <gtest/gtest.h>

#include <vector>

#include "RowRecordFixture.h"

namespace rowrecord_test {
namespace dxf_record_test {

using Row = MoRcBarRowReference;

TEST_F(RowRecord, DxfRecordOfEachVersionReadsAndIsWrittenBackInThatVersion) {
  for (const Adesk::Int32 version : {0, 1, 2}) {
    SCOPED_TRACE(version);
    RowFields fields;
    fields.version = version;
    DxfMemoryFiler in;
    WriteDxfRecord(in, fields);
    // Writing leaves the filer at its end, so it has to be rewound before the row can read.
    in.rewindFiler();
    Row row;
    ASSERT_EQ(row.dxfInFields(&in), Acad::eOk);
    expectFields(row, fields);
    DxfMemoryFiler out;
    ASSERT_EQ(row.dxfOutFields(&out), Acad::eOk);
    DxfMemoryFiler expected;
    // The expected record is built from the fields as the row writes them back, not from those
    // first read, because reading may change a value, such as the sign of an offset.
    WriteDxfRecord(expected, AsWrittenBack(fields));
    // Pairs are compared in sequence, so the order of the groups written counts as well as their
    // values.
    EXPECT_TRUE(out.pairs() == expected.pairs());
  }
}

// The placed bar's part and the subclass marker, then the given groups and the embedded path.
DxfMemoryFiler RecordWithGroups(const std::vector<DxfPair>& groups, bool marker = true, bool embedded = true) {
  // Builds a record whose row part holds just the groups a test names. Leaving out the marker or
  // the embedded path gives the two kinds of incomplete record.
  DxfMemoryFiler filer;
  MoRcBarRowReference base;
  // The qualified name calls the base class's writer directly. A plain call would go to the row's
  // override and write a whole row part ahead of the test's groups.
  base.MoRcBarReference::dxfOutFields(&filer);
  if (marker) filer.writeSubclassMarker(L"MoRcBarRowReference");
  for (const DxfPair& pair : groups) filer.appendPair(pair);
  if (embedded) {
    filer.writeEmbeddedObjectStart();
    AcDbPolyline empty;
    empty.dxfOutFields(&filer);
  }
  // Handed back at its start, so the tests can read from it at once.
  filer.rewindFiler();
  return filer;
}

TEST_F(RowRecord, DxfReferencePointAndBarVectorsCountOnlyAfterAVersionThatHasThem) {
  const AcGePoint3d point(7, 8, 9);
  // The same numbers as in the 13 groups below, which carry them as a point; the row gives them
  // back as a vector.
  const AcGeVector3d vector(1, 2, 3);
  struct Case {
    const char* what;
    std::vector<DxfPair> groups;
    AcGePoint3d referencePoint;
    size_t barVectors;
  };
  const Case cases[] = {
      {"version 0", {{90, std::int64_t{0}}, {10, point}, {13, AcGePoint3d(1, 2, 3)}}, AcGePoint3d::kOrigin, 0},
      {"version 1", {{90, std::int64_t{1}}, {10, point}, {13, AcGePoint3d(1, 2, 3)}}, point, 0},
      {"version 2", {{90, std::int64_t{2}}, {10, point}, {13, AcGePoint3d(1, 2, 3)}}, point, 1},
      {"before the version", {{10, point}, {13, AcGePoint3d(1, 2, 3)}, {90, std::int64_t{2}}}, AcGePoint3d::kOrigin, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DxfMemoryFiler in = RecordWithGroups(c.groups);
    Row row;
    // Groups that the version in force does not have are passed over without an error. With 90
    // coming last, both 10 and 13 are met too early and are lost, although the version is 2.
    ASSERT_EQ(row.dxfInFields(&in), Acad::eOk);
    EXPECT_EQ(row.referencePoint(), c.referencePoint);
    // A row without bar vectors may answer with a null array, which counts here as length 0.
    ASSERT_EQ(row.barVectors() != nullptr ? static_cast<size_t>(row.barVectors()->length()) : 0u, c.barVectors);
    if (c.barVectors > 0) {
      EXPECT_EQ(row.barVectors()->at(0), vector);
    }
  }
}

TEST_F(RowRecord, DxfOffsetsAreReadAsDistancesAndTheNominalOnesKeepTheirSign) {
  // Groups 45 and 46 are the offsets in use and lose their sign: -12.5 is read as 12.5. Groups 43
  // and 44 are the nominal ones and keep it. They come after 45 and 46 here, as the order of
  // groups is free.
  DxfMemoryFiler in = RecordWithGroups({{45, -12.5}, {46, -7.0}, {43, -12.5}, {44, -7.0}});
  Row row;
  ASSERT_EQ(row.dxfInFields(&in), Acad::eOk);
  EXPECT_EQ(row.startOffset(false), 12.5);
  EXPECT_EQ(row.endOffset(false), 7.0);
  EXPECT_EQ(row.nominalStartOffset(), -12.5);
  EXPECT_EQ(row.nominalEndOffset(), -7.0);
}

TEST_F(RowRecord, DxfRecordThatCannotBeReadAnswersWhy) {
  struct Case {
    const char* what;
    std::vector<DxfPair> groups;
    bool marker;
    bool embedded;
    Acad::ErrorStatus status;
  };
  // Each record departs from a readable one in one respect, so the status can be put down to it:
  // version 3 is above the highest known, the marker is absent, code 70 is unknown to the row, or
  // the record stops before the path.
  const Case cases[] = {
      {"a newer version", {{90, std::int64_t{3}}}, true, true, Acad::eMakeMeProxy},
      {"no subclass marker", {}, false, true, Acad::eBadDxfSequence},
      {"a group the row does not file", {{42, 900.0}, {70, std::int64_t{5}}}, true, true, Acad::eInvalidDxfCode},
      {"no embedded path", {{42, 900.0}}, true, false, Acad::eMissingEmbeddedObject},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DxfMemoryFiler in = RecordWithGroups(c.groups, c.marker, c.embedded);
    Row row;
    EXPECT_EQ(row.dxfInFields(&in), c.status);
  }
}

// A group the row does not file, and a second group of a field it read already (a group its
// embedded path did not read, kept for the row and written back before the path), are pushed
// back for the drawing reader to keep; the field keeps the value its own group gave.
TEST_F(RowRecord, DxfGroupTheRowDoesNotFileIsPushedBack) {
  struct Case {
    const char* what;
    std::vector<DxfPair> groups;
    int pushedBack;
  };
  const Case cases[] = {
      {"a code the row does not file", {{42, 900.0}, {70, std::int64_t{5}}}, 70},
      {"a field's code a second time", {{42, 900.0}, {42, 20.0}}, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DxfMemoryFiler in = RecordWithGroups(c.groups);
    Row row;
    ASSERT_EQ(row.dxfInFields(&in), Acad::eInvalidDxfCode);
    // The group read first stands: in the second case 42 gives 900, and the later 20 must not
    // replace it.
    EXPECT_EQ(row.rowLength(), 900.0);
    resbuf item{};
    // The pushed-back pair is the next one the filer hands out. Had the row consumed it, this read
    // would give whatever follows, and the group would be lost to the drawing reader.
    ASSERT_EQ(in.readItem(&item), Acad::eOk);
    EXPECT_EQ(item.restype, c.pushedBack);
  }
}

TEST_F(RowRecord, DxfRecordWithoutAnEmbeddedPathLeavesAnEmptyPath) {
  DxfMemoryFiler in = RecordWithGroups({{42, 900.0}}, true, false);
  Row row;
  ASSERT_EQ(row.dxfInFields(&in), Acad::eMissingEmbeddedObject);
  // Even after the failed read the row has a polyline with no vertices, so a caller can count
  // vertices without testing for null.
  ASSERT_NE(row.path(), nullptr);
  EXPECT_EQ(row.path()->numVerts(), 0u);
}

// A row built through its operations, written and read back through the DWG or the DXF filer.
TEST_F(RowRecord, RowWrittenThroughEitherFilerReadsBackWhole) {
  // The source is built afresh for each form, so neither pass can profit from what the other left
  // behind.
  enum class Form { kDwg, kDxf };
  for (const Form form : {Form::kDwg, Form::kDxf}) {
    SCOPED_TRACE(form == Form::kDwg ? "DWG" : "DXF");
    Row source;
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(1000, 0, 0));
    AcGeDoubleArray bulges;
    bulges.append(0.5);
    bulges.append(0.0);
    ASSERT_EQ(source.setPathFromPoints(points, bulges, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis), Acad::eOk);
    AcGeDoubleArray subRows;
    // Sub-row values go in pairs of count and spacing: three intervals of 100, then two of 150.
    for (const double value : {3.0, 100.0, 2.0, 150.0}) subRows.append(value);
    source.appendSubRowValues(subRows);
    source.setOverlapCheck(1, 12.0);
    // The negative start offset tests the sign on the way through the record. The copy is compared
    // with what the source answers, not with -10.
    source.setOffsets(-10.0, 20.0);
    source.setPlacement(3, AcGePoint3d(500, 200, 0));
    AcArray<Adesk::Int32> positions;
    // The -1 is filed as the unsigned value 4294967295 and has to come back as -1.
    for (const Adesk::Int32 position : {4, -1, 2}) positions.append(position);
    source.setPositionList(positions);
    source.appendBarVector(AcGeVector3d(0, 5, 0));

    Row copy;
    if (form == Form::kDwg) {
      DwgMemoryFiler filer;
      ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
      filer.rewind();
      ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    } else {
      DxfMemoryFiler filer;
      ASSERT_EQ(source.dxfOutFields(&filer), Acad::eOk);
      filer.rewindFiler();
      ASSERT_EQ(copy.dxfInFields(&filer), Acad::eOk);
    }
    // Flag and thickness start at values other than the expected 1 and 12, so a call that wrote
    // nothing would fail the checks.
    Adesk::Int32 flag = 0;
    double thickness = 0.0;
    copy.overlapCheck(flag, thickness);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(thickness, 12.0);
    EXPECT_EQ(copy.startOffset(false), source.startOffset(false));
    EXPECT_EQ(copy.endOffset(false), source.endOffset(false));
    EXPECT_EQ(copy.rowLength(), source.rowLength());
    EXPECT_EQ(copy.placementKind(), 3);
    EXPECT_EQ(copy.referencePoint(), AcGePoint3d(500, 200, 0));
    EXPECT_EQ(pathOf(copy), pathOf(source));
    EXPECT_EQ(subRowsOf(copy), subRowsOf(source));
    EXPECT_EQ(positionsOf(copy), positionsOf(source));
    EXPECT_EQ(barVectorsOf(copy), barVectorsOf(source));
  }
}

}  // namespace dxf_record_test
}  // namespace rowrecord_test

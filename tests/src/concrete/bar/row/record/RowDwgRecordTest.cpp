// The row's DWG record: records of versions 0, 1 and 2 read and written back byte for byte,
// the records that ask for a proxy, damaged counts, and a row without a path.
//
// The record (MoRcBarRowReferenceRecord.cpp): the placed bar's record, then the row part in the layout of the
// version the row holds (0: without the reference point, 1: without bar vectors, 2: current), so a row read from an
// older record is written back in that layout until a constructor or appendBarVector makes it current. DWG: version
// (Int32; above 2 the reader answers 301), fixed angle, row length, nominal start and end offset, start and end
// offset (read as distances), start and end remainder, the overlap flag (Boolean) and half thickness, the placement
// kind (UInt8); the path block (UInt32 size, then the polyline's whole record written through
// MoRcOwnerDeepCloneFiler, ids empty; a size of 0, one larger than the stream holds or a block the polyline cannot
// read answers 301); the path's layer and linetype (the row's own when the path has none valid); row normal,
// reference direction; the sub-row values (Int32 count, Doubles), the variant list (Int32 count, entries as UInt32,
// −1 as 4294967295); the reference point (version ≥ 1); the bar vectors (version ≥ 2, Int32 count, Vector3d). DXF:
// subclass "MoRcBarRowReference", 90 version, 41–48 the doubles in the DWG order, 71 overlap flag, 49 half
// thickness, 72 placement kind, 11 row normal, 12 reference direction, 40 per sub-row value, 91 per variant, 10
// reference point (version ≥ 1), 13 per bar vector (version ≥ 2), then the path as an embedded object. The DXF
// reader takes the row's groups in any order up to the embedded object (10 and 13 only after a 90 that has them); no
// subclass marker: 52, a group the row does not file: pushed back, 51; no embedded path: 48 (the new, empty path
// stays). Counts read never size an allocation: values are appended as read, so a damaged count ends at the end of
// the stream with what was read. A row without a path files an empty polyline (DWG block and DXF embedded object)
// and reads back as a row whose path has no vertex. The placed bar's DXF reader ends its part at a subclass marker,
// so the row's groups follow it. What cannot be right is refused at reading (eFilerError; in DXF with the reason as
// the filer's message, which the drawing reader reports with the record's handle and line; RowRecordChecks.h): in
// DXF a placed bar's part that ends at anything but the row's marker (its own marker damaged or missing, or another
// subclass before the row's: the placed bar read nothing, and its groups, kept aside by the drawing reader and
// written back after the row's own, would be read by the row or its path); in both forms a sub-row whose count is
// below 0 or not finite, or whose spacing is not finite, below 0, or 0 under a count above 0; in DWG a path block
// holding a value that is not finite (a coordinate, bulge, width, elevation, thickness, normal or linetype scale:
// the block's bytes are checked by no file filer, and DXF could not hold them).
#include <gtest/gtest.h>

#include "RowRecordFixture.h"

namespace rowrecord_test {
namespace dwg_record_test {

using Row = MoRcBarRowReference;

TEST_F(RowRecord, DwgRecordOfEachVersionReadsAndIsWrittenBackInThatVersion) {
  for (const Adesk::Int32 version : {0, 1, 2}) {
    SCOPED_TRACE(version);
    RowFields fields;
    fields.version = version;
    DwgMemoryFiler in;
    WriteDwgRecord(in, fields);
    in.rewind();
    Row row;
    ASSERT_EQ(row.dwgInFields(&in), Acad::eOk);
    expectFields(row, fields);
    DwgMemoryFiler out;
    ASSERT_EQ(row.dwgOutFields(&out), Acad::eOk);
    DwgMemoryFiler expected;
    WriteDwgRecord(expected, AsWrittenBack(fields));
    EXPECT_TRUE(out.bytes() == expected.bytes());
  }
}

TEST_F(RowRecord, DwgRecordThatCannotBeReadAsksForAProxy) {
  struct Case {
    const char* what;
    Adesk::Int32 version;
    DwgDamage damage;
  };
  const Case cases[] = {
      {"a newer version", 3, {}},
      {"a path block of size 0", 2, BlockSize(0u)},
      {"a path block larger than the stream", 2, BlockSize(1u << 20)},
      {"a path block that is not a polyline's record", 2, BlockSize(1u)},
      {"no path block size", 2, EndAfterFixedFields()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RowFields fields;
    fields.version = c.version;
    DwgMemoryFiler in;
    WriteDwgRecord(in, fields, c.damage);
    in.rewind();
    Row row;
    EXPECT_EQ(row.dwgInFields(&in), Acad::eMakeMeProxy);
  }
}

TEST_F(RowRecord, DwgRecordWithADamagedSubRowCountKeepsTheValuesItHolds) {
  for (const Adesk::Int32 count : {0x7fffffff, 1 << 20}) {
    SCOPED_TRACE(count);
    RowFields fields;
    DwgMemoryFiler in;
    WriteDwgRecord(in, fields, SubRowCountThenEnd(count));
    in.rewind();
    Row row;
    EXPECT_NE(row.dwgInFields(&in), Acad::eOk);
    EXPECT_EQ(subRowsOf(row), fields.subRows);
  }
}

TEST_F(RowRecord, RowWithoutAPathFilesAnEmptyPathAndReadsBackWithIt) {
  Row source;
  DwgMemoryFiler dwg;
  ASSERT_EQ(source.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  Row fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  ASSERT_NE(fromDwg.path(), nullptr);
  EXPECT_EQ(fromDwg.path()->numVerts(), 0u);

  DxfMemoryFiler dxf;
  ASSERT_EQ(source.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  Row fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  ASSERT_NE(fromDxf.path(), nullptr);
  EXPECT_EQ(fromDxf.path()->numVerts(), 0u);
}

}  // namespace dwg_record_test
}  // namespace rowrecord_test

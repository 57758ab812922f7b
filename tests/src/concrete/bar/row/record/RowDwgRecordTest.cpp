// The row's DWG record: records of versions 0, 1 and 2 read and written back byte for byte,
// the records that ask for a proxy, damaged counts, and a row without a path.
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

// The variable row's DWG record: both shape versions written and read back (a closed track
// comes back open with its first point repeated, a null 2-D entry as the path), the writer's
// bytes against a hand-written record, and records that cannot be read: a newer shape version,
// damaged byte counts and counts larger than the record, none of which leaves curves behind.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "RowVarFixture.h"

namespace rowvar_test {
namespace dwg_record_test {

using Row = MoRcBarRowVarReference;

// The row written through its own writer and read into a new row.
std::unique_ptr<Row> WrittenAndReadBack(const Row& row) {
  DwgMemoryFiler filer;
  EXPECT_EQ(row.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  auto copy = std::make_unique<Row>();
  EXPECT_EQ(copy->dwgInFields(&filer), Acad::eOk);
  return copy;
}

TEST_F(RowVar, DwgTracksReadBackAsOpenPolylinesWithAClosedTracksFirstPointRepeated) {
  auto row = newVarRow();
  Guides guides = TracksGuides();
  setGuides(*row, guides);
  ASSERT_EQ(static_cast<AcDb3dPolyline*>(row->firstCurves()[0])->makeClosed(), Acad::eOk);

  const std::unique_ptr<Row> copy = WrittenAndReadBack(*row);
  guides.first[0].points.push_back(guides.first[0].points.front());
  EXPECT_EQ(GuidesOf(*copy), guides);
  for (const void* curve : copy->firstCurves()) {
    ASSERT_NE(AcDb3dPolyline::cast(static_cast<const AcDbCurve*>(curve)), nullptr);
    EXPECT_FALSE(static_cast<const AcDb3dPolyline*>(curve)->isClosed());
    EXPECT_EQ(static_cast<const AcDb3dPolyline*>(curve)->polyType(), AcDb::k3dSimplePoly);
  }
  EXPECT_EQ(pathOf(*copy), pathOf(*row));
  EXPECT_EQ(subRowsOf(*copy), subRowsOf(*row));
}

TEST_F(RowVar, DwgBoundaryPolylinesReadBackWithTheirArcsAndANullEntryAsThePath) {
  auto row = newVarRow();
  Guides guides = BoundaryGuides();
  setGuides(*row, guides);
  // The filler at index 1 is dropped: the record has no null entries of its own.
  delete static_cast<AcDbCurve*>(row->firstCurves()[1]);
  const_cast<AcDbVoidPtrArray&>(row->firstCurves())[1] = nullptr;

  const std::unique_ptr<Row> copy = WrittenAndReadBack(*row);
  guides.first[1].points = {{0, 0, 0}, {1000, 0, 0}};
  EXPECT_EQ(GuidesOf(*copy), guides) << "the null entry comes back as a copy of the path";
  // Curves without a layer of their own take the row's.
  for (const void* curve : copy->secondCurves()) {
    EXPECT_EQ(static_cast<const AcDbCurve*>(curve)->layerId(), copy->layerId());
  }
}

TEST_F(RowVar, DwgWriterGivesTheRecordAsADrawingHoldsIt) {
  for (const Guides& guides : {TracksGuides(), BoundaryGuides()}) {
    SCOPED_TRACE(guides.version);
    auto row = newVarRow();
    setGuides(*row, guides);
    DwgMemoryFiler written;
    ASSERT_EQ(row->dwgOutFields(&written), Acad::eOk);
    DwgMemoryFiler expected;
    ASSERT_EQ(row->MoRcBarRowReference::dwgOutFields(&expected), Acad::eOk);
    WriteGuides(expected, guides);
    EXPECT_TRUE(written.bytes() == expected.bytes());
  }
}

TEST_F(RowVar, DwgRecordsThatCannotBeReadAnswerTheirStatusAndKeepNoCurves) {
  Guides newer = TracksGuides();
  newer.version = 2;
  // A first curve whose vertex lies at an infinite x: its bytes hold what no file may.
  Guides unbounded = BoundaryGuides();
  unbounded.first[0].points[1].x = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    Guides guides;
    DwgDamage damage;
    bool cutAfterFirstList;
    Acad::ErrorStatus status;
  };
  const Case cases[] = {
      {"shape version 2", newer, {}, false, Acad::eMakeMeProxy},
      {"byte count 0", BoundaryGuides(), {std::nullopt, 0u}, false, Acad::eMakeMeProxy},
      {"byte count -1", BoundaryGuides(), {std::nullopt, 0xffffffffu}, false, Acad::eFilerError},
      {"a curve whose vertex is not finite", unbounded, {}, false, Acad::eFilerError},
      {"byte count beyond the record", BoundaryGuides(), {std::nullopt, 0x7fffffffu}, false, Acad::eMakeMeProxy},
      {"byte count one short", BoundaryGuides(), {std::nullopt, 8u}, false, Acad::eMakeMeProxy},
      {"tracks counted beyond the record", TracksGuides(), {0x7fffffff, std::nullopt}, false, Acad::eEndOfFile},
      {"record ends after the first list", TracksGuides(), {}, true, Acad::eEndOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto source = newVarRow();
    DwgMemoryFiler filer;
    ASSERT_EQ(source->MoRcBarRowReference::dwgOutFields(&filer), Acad::eOk);
    Guides written = c.guides;
    if (c.cutAfterFirstList) written.second.clear();
    WriteGuides(filer, written, c.damage);
    if (c.cutAfterFirstList) {
      // Drop the second list's count: the record ends where it should start.
      std::vector<std::uint8_t> bytes = filer.bytes();
      bytes.resize(bytes.size() - 4);
      filer.assignBytes(bytes.data(), bytes.size());
    }
    filer.rewind();
    auto row = newVarRow();
    setGuides(*row, TracksGuides());
    const Acad::ErrorStatus status = row->dwgInFields(&filer);
    if (c.status == Acad::eEndOfFile) {
      EXPECT_NE(status, Acad::eOk);
    } else {
      EXPECT_EQ(status, c.status);
    }
    EXPECT_TRUE(row->firstCurves().isEmpty());
    EXPECT_TRUE(row->secondCurves().isEmpty());
    EXPECT_TRUE(row->firstCodes().isEmpty());
    EXPECT_TRUE(row->secondCodes().isEmpty());
  }
}

}  // namespace dwg_record_test
}  // namespace rowvar_test

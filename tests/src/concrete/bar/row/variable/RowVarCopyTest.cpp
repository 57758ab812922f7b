// Copies of a variable row: by filing from a plain and from a variable row (the guide curves
// as new objects of their own, the linked id), and the scaled copy (the record version read
// kept, the cuts dropped on request, insertion point and spacings scaled, the shape version).
#include <gtest/gtest.h>

#include <vector>

#include "RowVarFixture.h"
#include "src/concrete/bar/row/record/RowRecordFixture.h"

namespace rowvar_test {
namespace copy_test {

using Row = MoRcBarRowVarReference;

// The source is a plain row and the copy a variable one, so the copy must report its own class
// while its data equals that of the source. With no guide curves to take over, it ends at shape
// version 0 with empty lists.
TEST_F(RowVar, CopyByFilingFromAPlainRowTakesItsRowAndHasNoGuideCurves) {
  const AcDbObjectId definition = addDefinition(1);
  auto source = newRow(definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(600, 0, 0), AcGePoint3d(900, 300, 0)},
                       {3.0, 100.0, 2.0, 150.0}, {0.0, 0.41421356237309503, 0.0});
  setPositions(*source, {0, 1, 2});
  source->setLinkedId(definition);
  source->setPlacement(Row::kRadial, AcGePoint3d(10, 20, 0));

  const Row copy(*source);
  EXPECT_EQ(copy.isA(), Row::desc());
  EXPECT_EQ(pathOf(copy), pathOf(*source));
  EXPECT_EQ(copy.path()->numVerts(), 3u);
  EXPECT_EQ(subRowsOf(copy), subRowsOf(*source));
  EXPECT_EQ(positionsOf(copy), (std::vector<Adesk::Int32>{0, 1, 2}));
  EXPECT_EQ(copy.definitionId(), definition);
  EXPECT_EQ(copy.linkedId(), definition);
  EXPECT_EQ(copy.placementKind(), Row::kRadial);
  EXPECT_EQ(copy.referencePoint(), AcGePoint3d(10, 20, 0));
  EXPECT_EQ(copy.shapeVersion(), 0);
  EXPECT_TRUE(copy.firstCurves().isEmpty());
  EXPECT_TRUE(copy.secondCodes().isEmpty());
}

TEST_F(RowVar, CopyByFilingFromAVariableRowTakesItsGuideCurvesAsItsOwn) {
  const AcDbObjectId definition = addDefinition(1);
  for (const Guides& guides : {TracksGuides(), BoundaryGuides()}) {
    SCOPED_TRACE(guides.version);
    auto source = newVarRow(definition);
    setGuides(*source, guides);
    source->setLinkedId(definition);

    const Row copy(*source);
    EXPECT_EQ(GuidesOf(copy), guides);
    EXPECT_EQ(pathOf(copy), pathOf(*source));
    EXPECT_EQ(copy.linkedId(), definition);
    // The lists hold pointers, so equal contents alone would not rule out sharing. Unequal
    // addresses show that each curve in the first list was created anew; the second list is
    // covered by comparing contents before and after the source is cleared.
    for (int i = 0; i < copy.firstCurves().length(); ++i) {
      EXPECT_NE(copy.firstCurves()[i], source->firstCurves()[i]) << "the copy owns curves of its own";
    }
    // The copy outlives changes to the source's curves.
    source->clearBarShapes();
    // Had the copy kept the source's pointers, this comparison would depend on curves the source
    // has just given up.
    EXPECT_EQ(GuidesOf(copy), guides);
  }
}

TEST_F(RowVar, ScaledCopyKeepsTheRecordVersionReadAndScalesAboutTheFirstPathVertex) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId cut = addFormworkCut(addFormwork());
  // A row read from a record of version 1, with guide tracks.
  rowrecord_test::RowFields fields;
  fields.version = 1;
  fields.path = {AcGePoint3d(100, 0, 0), AcGePoint3d(1100, 0, 0)};
  fields.subRows = {3.0, 100.0, 2.0, 150.0};
  DwgMemoryFiler record;
  rowrecord_test::WriteDwgRecord(record, fields);
  // The guide part must directly follow the plain row's part, since the variable row reads both in
  // one pass through the same filer.
  WriteGuides(record, TracksGuides());
  // Writing leaves the filer at its end; without the rewind the read would find no record.
  record.rewind();
  Row source;
  ASSERT_EQ(source.dwgInFields(&record), Acad::eOk);
  ASSERT_EQ(source.version(), 1);
  source.setDefinitionId(definition, 0);
  // The insertion point lies off the first path vertex (100, 0, 0) in both x and y, so a scaling
  // about the world origin would give a different result from one about that vertex.
  source.setPosition(AcGePoint3d(300, 50, 0));
  // Set to a value other than 0 so that the check on the copy can tell a reset from a number that
  // was never set.
  source.setExplodeItemNumber(7.0);
  ASSERT_TRUE(source.addCutId(cut));

  struct Case {
    double scale;
    bool dropCuts;
    AcGePoint3d insertion;
    std::vector<double> subRows;
  };
  // At scale 2 the offset from the first vertex doubles: x is 100 + 2 * (300 - 100) = 500 and y is
  // 0 + 2 * 50 = 100. Spacings 100 and 150 become 200 and 300, and the counts 3 and 2 stay.
  for (const Case& c : {Case{1.0, false, AcGePoint3d(300, 50, 0), {3.0, 100.0, 2.0, 150.0}},
                        Case{2.0, true, AcGePoint3d(500, 100, 0), {3.0, 200.0, 2.0, 300.0}}}) {
    SCOPED_TRACE(c.scale);
    const Row copy(source, c.dropCuts, c.scale);
    EXPECT_EQ(copy.version(), 1) << "the version read stays";
    EXPECT_EQ(copy.shapeVersion(), 1);
    EXPECT_EQ(GuidesOf(copy), TracksGuides());
    // The scale is remembered as the draw scale instead of being worked into the path, unlike
    // transformPlacement, which scales the path and leaves the draw scale at 1.
    EXPECT_EQ(copy.drawScale(), c.scale);
    AcGePoint3d insertion;
    // Index -1 asks for the insertion point itself rather than the place of a bar.
    copy.position(insertion, -1);
    EXPECT_TRUE(insertion.isEqualTo(c.insertion));
    EXPECT_EQ(subRowsOf(copy), c.subRows);
    EXPECT_EQ(pathOf(copy), pathOf(source)) << "the path keeps its size";
    EXPECT_EQ(copy.explodeItemNumber(), 0.0);
    EXPECT_EQ(copy.definitionId(), definition);
    // Dropping the cuts empties the list but leaves it in place, so callers still get a list of
    // length 0 and not null.
    ASSERT_NE(copy.cutIds(), nullptr);
    EXPECT_EQ(copy.cutIds()->length(), c.dropCuts ? 0 : 1);
  }
}

// The counterpart to the scaled copy of a variable row: there a version read as 1 stays 1, here a
// version read as 0 becomes 2. Code that handles both kinds of row must not assume one rule for
// the version.
TEST_F(RowVar, ThePlainRowsScaledCopyStillWritesTheCurrentVersion) {
  rowrecord_test::RowFields fields;
  fields.version = 0;
  DwgMemoryFiler record;
  rowrecord_test::WriteDwgRecord(record, fields);
  record.rewind();
  MoRcBarRowReference source;
  ASSERT_EQ(source.dwgInFields(&record), Acad::eOk);
  const MoRcBarRowReference copy(source, false, 1.0);
  EXPECT_EQ(copy.version(), 2);
}

}  // namespace copy_test
}  // namespace rowvar_test

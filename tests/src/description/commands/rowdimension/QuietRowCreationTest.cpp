// The row description without interaction, as the automatic layout asks for it: a row cut of a
// straight and a radial segment gets a dimension for each (the last one's id answered, the
// radial one fitted as an arc), and with folding asked for the flagged positions get their bar
// schemes from the bar-summary application and the cut is hidden; without that application
// nothing is folded (message 5068).
#include <gtest/gtest.h>

#include <vector>

#include "description/commands/rowdescription/RowDescCreator.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "interfaces/BarModuleProcedures.h"
#include "interfaces/SchemeCutParams.h"
#include "src/description/commands/rowdimension/RowCreationTestSupport.h"
#include "support/LoadedModule.h"

namespace quiet_row_creation_test {

class QuietRowCreation : public row_creation_testing::RowCreationTest {
 protected:
  // Seven bars: 0..2 parallel across the view, then 3..6 fanning out from a point of bar 2's
  // line 1000 below the row: a straight segment 0..2 and a radial one 2..6.
  void MakeStraightThenFan() {
    std::vector<AcGeMatrix3d> systems(7);
    for (int i = 0; i < 7; ++i) {
      const double x = kSpacing * i;
      const AcGeVector3d along = i <= 2 ? AcGeVector3d::kYAxis : AcGeVector3d(x - 300.0, 1000.0, 0.0).normal();
      systems[i].setCoordSystem(AcGePoint3d(x, 0.0, 0.0), along, AcGeVector3d::kZAxis,
                                along.crossProduct(AcGeVector3d::kZAxis));
    }
    SetPositionSystems(systems);
  }
  void FlagPositions(const std::vector<int>& values) {
    AcArray<Adesk::Int32> flags;
    for (const int value : values) flags.append(value);
    OpenedObject<MoRcBarRowCut> cut(rowCut_, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    cut->setPositionFlags(&flags);
  }
  bool CutVisible() const {
    OpenedObject<AcDbEntity> cut(rowCut_, AcDb::kForRead);
    return cut && cut->visibility() == AcDb::kVisible;
  }
  static AcDbObjectIdArray SchemesOf(AcDbObjectId dimensionId) {
    AcDbObjectIdArray ids;
    OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
    if (dimension) dimension->schemeIds(ids);
    return ids;
  }
};

TEST_F(QuietRowCreation, ARowOfTwoSegmentsGetsADimensionEachAndTheLastIdIsAnswered) {
  MakeStraightThenFan();
  CRowDescCreator creator;
  AcDbObjectId made;
  ASSERT_EQ(creator.createQuietly(rowCut_, made, 3, /*foldSchemes=*/false, nullptr), Acad::eOk);
  EXPECT_EQ(creator.boundaries(), (std::vector<Adesk::Int32>{0, 2, 6}));
  EXPECT_EQ(creator.radial(), (std::vector<bool>{false, true}));
  EXPECT_EQ(creator.longestStraight(), 3);
  EXPECT_EQ(creator.longestRadial(), 5) << "the radial segment is counted before the splitting returns";
  const AcDbObjectIdArray dimensions = InModelSpace<MoShBarRowDimension>();
  ASSERT_EQ(dimensions.length(), 2);
  EXPECT_EQ(made, dimensions[1]);
  const struct {
    bool arc;
    Adesk::Int32 first;
    Adesk::Int32 last;
  } expected[] = {{false, 0, 2}, {true, 2, 6}};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    {
      OpenedObject<MoShBarRowDimension> dimension(dimensions[k], AcDb::kForRead);
      ASSERT_TRUE(dimension);
      EXPECT_EQ(MoShBarArcDimension::cast(dimension.get()) != nullptr, expected[k].arc);
      EXPECT_EQ(dimension->firstIndex(), expected[k].first);
      EXPECT_EQ(dimension->lastIndex(), expected[k].last);
    }
    EXPECT_FALSE(DescriptionsOf(dimensions[k]).isEmpty());
  }
  EXPECT_TRUE(CutVisible());
  EXPECT_TRUE(BoxTexts().empty());
}

// Position 0 and 5 are flagged alone, 8 and 9 side by side; the last position bounds the walk.
TEST_F(QuietRowCreation, FoldingFoldsTheIsolatedFlaggedPositionsAndHidesTheCut) {
  const testing_support::LoadedModule summary(bar_summary_application::kFileName);
  ASSERT_TRUE(summary);
  summary.procedure<void()>("StandInDroopClearCalls")();
  FlagPositions({1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0});
  SchemeCutParams settings{};
  CRowDescCreator creator;
  AcDbObjectId made;
  ASSERT_EQ(creator.createQuietly(rowCut_, made, 3, /*foldSchemes=*/true, &settings), Acad::eOk);
  std::vector<int> folded;
  const int calls = summary.procedure<int()>("StandInDroopCallCount")();
  for (int i = 0; i < calls; ++i) {
    int position = -1;
    AcDbObjectId owner;
    ASSERT_TRUE((summary.procedure<bool(int, AcDbObjectId*, AcGePoint3d*, AcGePoint3d*, int*, SchemeCutParams*, bool*,
                                        AcDbObjectId*, AcDbObjectId*)>("StandInDroopCallAt")(
        i, nullptr, nullptr, nullptr, &position, nullptr, nullptr, &owner, nullptr)));
    EXPECT_EQ(owner, made);
    folded.push_back(position);
  }
  EXPECT_EQ(folded, (std::vector<int>{0, 5}));
  EXPECT_EQ(SchemesOf(made).length(), 2);
  EXPECT_FALSE(CutVisible());
  EXPECT_FALSE(DescriptionsOf(made).isEmpty());
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(QuietRowCreation, WithoutTheFoldingApplicationNothingIsFolded) {
  FlagPositions({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
  cadhost::win::hideModule(bar_summary_application::kFileName);
  SchemeCutParams settings{};
  CRowDescCreator creator;
  AcDbObjectId made;
  const Acad::ErrorStatus result = creator.createQuietly(rowCut_, made, 3, /*foldSchemes=*/true, &settings);
  cadhost::win::unhideModule(bar_summary_application::kFileName);
  ASSERT_EQ(result, Acad::eOk) << "the dimension and its descriptions are made all the same";
  EXPECT_TRUE(SchemesOf(made).isEmpty());
  EXPECT_FALSE(DescriptionsOf(made).isEmpty());
  EXPECT_EQ(BoxTexts(), Messages({5068}));
}

}  // namespace quiet_row_creation_test

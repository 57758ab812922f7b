// The creation of row dimensions over a row cut of 11 bars standing across the view, 150 apart:
// the interactive creation with the real row dialog and scripted picks (one dimension with its
// run description; a cancelled drag making nothing), the automatic creation (too few bars, a
// row made with its descriptions), the registration of a dimension with its cuts, and the
// re-creation of a dimension, which replaces the old one only once the new one is placed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ap/ApHost.h"
#include "db/AcDbExtents.h"
#include "common/database/OpenedObject.h"
#include "common/errors/ResourceStrings.h"
#include "common/status/Status.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/commands/rowdescription/RowDescCommand.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "description/commands/rowdimension/AttachRowDimension.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "ed/EdHost.h"
#include "ed/input/InputQueue.h"
#include "interfaces/DescriptionDialogs.h"
#include "interfaces/SchemeCutParams.h"
#include "src/description/commands/rowdimension/RowCreationTestSupport.h"
#include "win/WinHost.h"

namespace row_dimension_creation_test {

class RowDimensionCreation : public row_creation_testing::RowCreationTest {};

TEST_F(RowDimensionCreation, OneDimensionWithItsRunDescriptionThenTheDialogCloses) {
  cadhost::ed::input::clearPromptLog();
  Script({L"750,-300", L"750,-500"});
  CRowDescCreator creator;
  EXPECT_EQ(creator.runFromCut(rowCut_), Acad::eOk);
  ASSERT_EQ(creator.madeDimensions().length(), 1);
  const AcDbObjectId dimensionId = creator.madeDimensions()[0];
  {
    OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
    ASSERT_TRUE(dimension);
    EXPECT_EQ(dimension->firstIndex(), 0);
    EXPECT_EQ(dimension->lastIndex(), kBars - 1);
  }
  EXPECT_FALSE(DescriptionsOf(dimensionId).isEmpty());
  EXPECT_FALSE(creator.isDialogOpen());
  EXPECT_EQ(creator.dialogLibrary(), nullptr);
  EXPECT_EQ(cadhost::win::moduleRefCount(description_dialogs::kDialogLibraryFileName), 0);
  // The row dialog was shown: the prompts of a row of one segment with the dialog open.
  std::vector<std::wstring> prompts;
  for (const auto& entry : cadhost::ed::input::promptLog()) prompts.push_back(entry.prompt);
  EXPECT_EQ(prompts, (std::vector<std::wstring>{Message(5627), Message(5629)}));
  EXPECT_TRUE(BoxTexts().empty());
  // The dialog's layers went to the dimension.
  OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
  ASSERT_TRUE(dimension);
  EXPECT_EQ(dimension->layerId(), creator.dimensionLayerId());
  EXPECT_FALSE(creator.dimensionLayerId().isNull());
}

// A row of two segments (a fan of bars, then bars parallel to its last one): the segment prompts,
// and Esc in the second segment's drag keeps the first dimension with its description.
TEST_F(RowDimensionCreation, ACancelledSecondSegmentKeepsTheFirstDimension) {
  {
    OpenedObject<MoRcBarRowCut> cut(rowCut_, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    std::vector<AcGeMatrix3d> systems(7);
    AcArray<AcGeMatrix3d*> pointers;
    for (int i = 0; i < 7; ++i) {
      const double x = 150.0 * (i - 2);
      const AcGeVector3d along = i < 5 ? AcGeVector3d(x, 1000.0, 0.0).normal() : AcGeVector3d(300.0, 1000.0, 0.0).normal();
      systems[i].setCoordSystem(AcGePoint3d(x, 0.0, 0.0), along, AcGeVector3d::kZAxis,
                                along.crossProduct(AcGeVector3d::kZAxis));
      pointers.append(&systems[i]);
    }
    cut->setPositionSystems(pointers);
  }
  cadhost::ed::input::clearPromptLog();
  Script({L"0,-300", L"0,-500", L"^C"});
  CRowDescCreator creator;
  EXPECT_EQ(creator.runFromCut(rowCut_), Acad::eOk);
  EXPECT_EQ(creator.boundaries(), (std::vector<Adesk::Int32>{0, 4, 6}));
  ASSERT_EQ(creator.madeDimensions().length(), 1);
  EXPECT_FALSE(DescriptionsOf(creator.madeDimensions()[0]).isEmpty());
  EXPECT_EQ(InModelSpace<MoShBarRowDimension>().length(), 1);
  std::vector<std::wstring> prompts;
  for (const auto& entry : cadhost::ed::input::promptLog()) prompts.push_back(entry.prompt);
  EXPECT_EQ(prompts, (std::vector<std::wstring>{Message(5628), Message(5629), Message(5628)}));
}

TEST_F(RowDimensionCreation, ACancelledDragMakesNothing) {
  Script({L"^C"});
  CRowDescCreator creator;
  EXPECT_EQ(creator.runFromCut(rowCut_), Acad::eOk);
  EXPECT_TRUE(creator.madeDimensions().isEmpty());
  EXPECT_TRUE(InModelSpace<MoShBarRowDimension>().isEmpty());
  EXPECT_FALSE(creator.isDialogOpen());
}

TEST_F(RowDimensionCreation, QuietlyBelowTheMinimumNothingIsMade) {
  CRowDescCreator creator;
  AcDbObjectId made;
  EXPECT_EQ(creator.createQuietly(rowCut_, made, kBars + 1, /*foldSchemes=*/false, nullptr),
            status::kRefusedOrUnavailable);
  EXPECT_TRUE(made.isNull());
  EXPECT_TRUE(InModelSpace<MoShBarRowDimension>().isEmpty());
  EXPECT_EQ(creator.longestStraight(), kBars);
  EXPECT_TRUE(BoxTexts().empty()) << "quiet";
}

TEST_F(RowDimensionCreation, QuietlyTheRowGetsItsDimensionAndDescriptions) {
  CRowDescCreator creator;
  AcDbObjectId made;
  ASSERT_EQ(creator.createQuietly(rowCut_, made, 3, /*foldSchemes=*/false, nullptr), Acad::eOk);
  ASSERT_FALSE(made.isNull());
  const AcDbObjectIdArray dimensions = InModelSpace<MoShBarRowDimension>();
  ASSERT_EQ(dimensions.length(), 1);
  EXPECT_EQ(dimensions[0], made);
  EXPECT_FALSE(DescriptionsOf(made).isEmpty());
  EXPECT_EQ(AttachRowDimension(made), Acad::eOk);
}

TEST_F(RowDimensionCreation, AttachingAnUnopenableIdShowsTheBox) {
  cadhost::win::clearRecordedMessageBoxes();
  EXPECT_NE(AttachRowDimension(AcDbObjectId::kNull), Acad::eOk);
  ASSERT_EQ(cadhost::win::recordedMessageBoxes().size(), 1u);
  EXPECT_NE(cadhost::win::recordedMessageBoxes()[0].text.find(L"Cannot open MoRcBarRowDimension"), std::wstring::npos);
}

// The re-creation keeps the old dimension until the new one is placed: a cancelled drag leaves
// it, its descriptions, its folded schemes and its cut's flags; a placed one replaces it.
TEST_F(RowDimensionCreation, ReCreationReplacesTheOldDimensionOnlyOncePlaced) {
  // The old dimension folded two schemes into its cut, which it hid.
  const auto cutState = [this] {
    std::vector<int> state;
    OpenedObject<MoRcBarRowCut> cut(rowCut_, AcDb::kForRead);
    if (!cut) return state;
    for (const Adesk::Int32 flag : cut->positionFlags()) state.push_back(flag);
    state.push_back(cut->visibility() == AcDb::kVisible ? 1 : 0);
    return state;
  };
  const auto schemesOf = [](AcDbObjectId id) {
    AcDbObjectIdArray schemes;
    OpenedObject<MoShBarRowDimension> dimension(id, AcDb::kForRead);
    if (dimension) dimension->schemeIds(schemes);
    return schemes;
  };
  {
    AcArray<Adesk::Int32> flags;
    for (const int flag : {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}) flags.append(flag);
    OpenedObject<MoRcBarRowCut> cut(rowCut_, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    cut->setPositionFlags(&flags);
  }
  AcDbObjectId old;
  {
    SchemeCutParams settings{};
    CRowDescCreator creator;
    ASSERT_EQ(creator.createQuietly(rowCut_, old, 3, /*foldSchemes=*/true, &settings), Acad::eOk);
  }
  const AcDbObjectIdArray oldDescriptions = DescriptionsOf(old);
  ASSERT_FALSE(oldDescriptions.isEmpty());
  const AcDbObjectIdArray oldSchemes = schemesOf(old);
  ASSERT_EQ(oldSchemes.length(), 2);
  const std::vector<int> oldCut = cutState();

  Script({L"^C"});
  EXPECT_EQ(RowDescFromDimension(old), Acad::eOk);
  {
    OpenedObject<MoShBarRowDimension> kept(old, AcDb::kForRead);
    EXPECT_TRUE(kept) << "a cancelled re-creation leaves the old dimension";
  }
  EXPECT_EQ(DescriptionsOf(old), oldDescriptions);
  for (const AcDbObjectId& id : oldDescriptions) {
    OpenedObject<AcDbEntity> description(id, AcDb::kForRead);
    EXPECT_TRUE(description);
  }
  EXPECT_EQ(schemesOf(old), oldSchemes);
  for (const AcDbObjectId& id : oldSchemes) {
    OpenedObject<AcDbEntity> scheme(id, AcDb::kForRead);
    EXPECT_TRUE(scheme);
  }
  EXPECT_EQ(cutState(), oldCut) << "the cut's flags and visibility as they were";

  Script({L"750,-300", L"750,-500"});
  EXPECT_EQ(RowDescFromDimension(old), Acad::eOk);
  OpenedObject<MoShBarRowDimension> gone(old, AcDb::kForRead);
  EXPECT_EQ(gone.status(), Acad::eWasErased);
  const AcDbObjectIdArray now = InModelSpace<MoShBarRowDimension>();
  ASSERT_EQ(now.length(), 1);
  EXPECT_NE(now[0], old);
}

// The command's pick: one bar cut selected before the command starts the row description at
// once (no prompt); with two objects or two cuts selected the pick prompt 5582 is shown; a
// description picked there is no row and the prompt asks again.
TEST_F(RowDimensionCreation, TheImpliedSelectionOfOneCutNeedsNoPick) {
  // A second row of the same bars, 5000 below, described quietly: a description to pick.
  const AcDbObjectId secondCut = addRowCut(view_, row_, kBars);
  {
    OpenedObject<MoRcBarRowCut> cut(secondCut, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    std::vector<AcGeMatrix3d> systems(kBars);
    AcArray<AcGeMatrix3d*> pointers;
    for (int i = 0; i < kBars; ++i) {
      systems[i].setCoordSystem(AcGePoint3d(kSpacing * i, -5000.0, 0.0), AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                AcGeVector3d::kXAxis);
      pointers.append(&systems[i]);
    }
    cut->setPositionSystems(pointers);
  }
  AcDbObjectId description;
  {
    CRowDescCreator quiet;
    AcDbObjectId made;
    ASSERT_EQ(quiet.createQuietly(secondCut, made, 3, /*foldSchemes=*/false, nullptr), Acad::eOk);
    ASSERT_FALSE(DescriptionsOf(made).isEmpty());
    description = DescriptionsOf(made)[0];
  }
  // The description moved away from the row, so that a pick at it meets nothing else.
  AcGePoint3d atDescription;
  {
    OpenedObject<AcDbEntity> moved(description, AcDb::kForWrite);
    ASSERT_TRUE(moved);
    ASSERT_EQ(moved->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0.0, -3000.0, 0.0))), Acad::eOk);
    AcDbExtents extents;
    ASSERT_EQ(moved->getGeomExtents(extents), Acad::eOk);
    atDescription = extents.minPoint();
  }
  const std::wstring pickDescription =
      std::to_wstring(atDescription.x) + L"," + std::to_wstring(atDescription.y);
  const struct {
    const char* name;
    std::vector<AcDbObjectId> selected;
    std::vector<std::wstring> script;
    std::vector<std::wstring> prompts;
    int dimensions;
  } cases[] = {
      {"a description picked",
       {},
       {pickDescription, L"^C"},
       {Message(5582), Message(5582)},
       0},
      {"one cut", {rowCut_}, {L"750,-300", L"750,-500"}, {Message(5627), Message(5629)}, 1},
      {"two objects", {rowCut_, view_}, {L"^C"}, {Message(5582)}, 0},
      {"two cuts", {rowCut_, secondCut}, {L"^C"}, {Message(5582)}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbObjectIdArray selected;
    for (const AcDbObjectId& id : c.selected) selected.append(id);
    cadhost::ed::setPickFirstSet(selected);
    cadhost::ed::input::clearPromptLog();
    for (const std::wstring& line : c.script) cadhost::ed::input::pushScriptLine(line);
    const int before = InModelSpace<MoShBarRowDimension>().length();
    RowDescription();
    EXPECT_EQ(Prompts(), c.prompts);
    EXPECT_EQ(InModelSpace<MoShBarRowDimension>().length() - before, c.dimensions);
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    cadhost::ed::input::resetInput();
  }
}

}  // namespace row_dimension_creation_test

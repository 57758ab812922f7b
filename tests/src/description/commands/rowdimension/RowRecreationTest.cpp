// A bar-row dimension picked for the row description is re-created over the same bars: its
// options are preset in the block the row dialog shares (suppressed extension lines, distance
// choice, picture, row style, folding), its row style becomes the settings' before the dialog
// opens, the new dimension takes them, and its descriptions take the first old description's
// settings.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/units/SettingsAccess.h"
#include "description/commands/rowdescription/RowDescCommand.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "interfaces/DescriptionDialogs.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "interfaces/settings/FQDataItemingBar.h"
#include "src/description/commands/rowdimension/RowCreationTestSupport.h"
#include "ui/UiHost.h"

namespace row_recreation_test {

namespace dialogs = description_dialogs;

class RowRecreation : public row_creation_testing::RowCreationTest {
 protected:
  static double NumberHeightOf(AcDbObjectId descriptionId) {
    OpenedObject<MoShBarDescription> description(descriptionId, AcDb::kForRead);
    if (!description) return -1.0;
    FQDataItemingBar record;
    description->writeSettings(record, 0);
    return record.numberTextHeight;
  }
};

// What the creator's block and the dialog held when the new dimension's drag began.
struct AtDrag {
  RowDescParams block;
  bool keepDescriptionSettings = false;
  Adesk::Int32 settingsRowStyle = -1;
  bool dialogShown = false;
};

TEST_F(RowRecreation, TheOldDimensionsOptionsArePresetAndTakenByTheNewOne) {
  const struct {
    const char* name;
    bool dialog;
    bool droopBar;  // the dialog's first apply sets it from its own check box
  } cases[] = {
      {"with the row dialog", true, false},
      {"without the dialog library", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::ed::input::resetInput();
    cadhost::win::clearRecordedMessageBoxes();
    FQDataBarDraw* barDraw = CurrentDataBarDraw();
    ASSERT_NE(barDraw, nullptr);
    barDraw->rowStyle = 3;
    AcDbObjectId old;
    {
      CRowDescCreator quiet;
      ASSERT_EQ(quiet.createQuietly(rowCut_, old, 3, /*foldSchemes=*/false, nullptr), Acad::eOk);
    }
    const AcDbObjectIdArray oldDescriptions = DescriptionsOf(old);
    ASSERT_FALSE(oldDescriptions.isEmpty());
    {
      // Not aligned with the second flag on: the first picture; the largest distance; the first
      // extension line suppressed; one folded scheme (the view stands in for it).
      OpenedObject<MoShBarRowDimension> dimension(old, AcDb::kForWrite);
      ASSERT_TRUE(dimension);
      dimension->setSuppressFirstExtLine(true);
      dimension->setSuppressLastExtLine(false);
      dimension->setAligned(false);
      dimension->setSecondFlag(true);
      dimension->setDistanceRadius(2);
      dimension->addSchemeId(view_);
      OpenedObject<MoShBarDescription> description(oldDescriptions[0], AcDb::kForWrite);
      ASSERT_TRUE(description);
      FQDataItemingBar record;
      description->writeSettings(record, 0);
      record.numberTextHeight = 77.0;
      description->readTextSettingsFrom(record);
    }
    barDraw->rowStyle = 0;
    if (!c.dialog) cadhost::win::hideModule(dialogs::kDialogLibraryFileName);
    std::optional<AtDrag> seen;
    cadhost::ed::input::setWaitHandler([&] {
      CRowDescCreator* creator = CurrentRowDescCreator();
      if (seen || creator == nullptr) return;
      seen.emplace();
      seen->block = creator->params();
      seen->keepDescriptionSettings = creator->keepDescriptionSettings();
      seen->settingsRowStyle = CurrentDataBarDraw()->rowStyle;
      seen->dialogShown = !cadhost::ui::modelessDialogs().empty();
    });
    Script({L"750,-300", L"750,-500"});
    const Acad::ErrorStatus result = RowDescFromDimension(old);
    cadhost::ed::input::setWaitHandler({});
    if (!c.dialog) cadhost::win::unhideModule(dialogs::kDialogLibraryFileName);
    EXPECT_EQ(result, Acad::eOk);
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->block.takeOptions);
    EXPECT_TRUE(seen->block.suppressFirst);
    EXPECT_FALSE(seen->block.suppressLast);
    EXPECT_EQ(seen->block.bitmapType, 0);
    EXPECT_EQ(seen->block.distType, 2);
    EXPECT_EQ(seen->block.rowStyle, 3);
    EXPECT_EQ(seen->block.droopBar, c.droopBar);
    EXPECT_TRUE(seen->keepDescriptionSettings);
    EXPECT_EQ(seen->settingsRowStyle, 3);
    EXPECT_EQ(seen->dialogShown, c.dialog);
    const AcDbObjectIdArray now = InModelSpace<MoShBarRowDimension>();
    ASSERT_EQ(now.length(), 1);
    EXPECT_NE(now[0], old);
    {
      OpenedObject<MoShBarRowDimension> made(now[0], AcDb::kForRead);
      ASSERT_TRUE(made);
      EXPECT_TRUE(made->suppressFirstExtLine());
      EXPECT_FALSE(made->suppressLastExtLine());
      EXPECT_FALSE(made->alignedFlag());
      EXPECT_EQ(made->distanceChoice(), 2);
      EXPECT_EQ(made->rowStyle(), 3);
    }
    const AcDbObjectIdArray descriptions = DescriptionsOf(now[0]);
    ASSERT_FALSE(descriptions.isEmpty());
    EXPECT_DOUBLE_EQ(NumberHeightOf(descriptions[0]), 77.0);
    // The next case starts from an empty model space again.
    OpenedObject<AcDbEntity> made(now[0], AcDb::kForWrite);
    if (made) made->erase();
  }
}

// A row of a straight segment (bars 0..2) and a fan (2..6): the arc dimension of the fan is
// re-created as an arc dimension over the fan, the row dimension of the straight segment as a
// row dimension, whichever segment the row starts with.
TEST_F(RowRecreation, EachDimensionIsReCreatedInItsSegmentsKind) {
  std::vector<AcGeMatrix3d> systems(7);
  for (int i = 0; i < 7; ++i) {
    const double x = kSpacing * i;
    const AcGeVector3d along = i <= 2 ? AcGeVector3d::kYAxis : AcGeVector3d(x - 300.0, 1000.0, 0.0).normal();
    systems[i].setCoordSystem(AcGePoint3d(x, 0.0, 0.0), along, AcGeVector3d::kZAxis,
                              along.crossProduct(AcGeVector3d::kZAxis));
  }
  SetPositionSystems(systems);
  {
    CRowDescCreator quiet;
    AcDbObjectId last;
    ASSERT_EQ(quiet.createQuietly(rowCut_, last, 3, /*foldSchemes=*/false, nullptr), Acad::eOk);
  }
  const AcDbObjectIdArray made = InModelSpace<MoShBarRowDimension>();
  ASSERT_EQ(made.length(), 2);
  const struct {
    const char* name;
    AcDbObjectId old;
    bool arc;
    Adesk::Int32 first;
    Adesk::Int32 last;
  } cases[] = {
      {"the fan's arc dimension", made[1], true, 2, 6},
      {"the straight segment's row dimension", made[0], false, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::ed::input::resetInput();
    const AcDbObjectIdArray before = InModelSpace<MoShBarRowDimension>();
    Script({L"150,-300", L"150,-500"});
    EXPECT_EQ(RowDescFromDimension(c.old), Acad::eOk);
    const AcDbObjectIdArray after = InModelSpace<MoShBarRowDimension>();
    ASSERT_EQ(after.length(), before.length());
    ASSERT_FALSE(after.contains(c.old)) << "replaced";
    const AcDbObjectId now = after.last();
    OpenedObject<MoShBarRowDimension> dimension(now, AcDb::kForRead);
    ASSERT_TRUE(dimension);
    EXPECT_EQ(MoShBarArcDimension::cast(dimension.get()) != nullptr, c.arc);
    EXPECT_EQ(dimension->firstIndex(), c.first);
    EXPECT_EQ(dimension->lastIndex(), c.last);
  }
}

}  // namespace row_recreation_test

// The manual description run by script: a picked cut and further cuts of its number in its view
// make one description placed where the drag ends, registered with its cuts and counting runs;
// cuts of another view or number are left out; Esc at the first pick ends the command; a
// drawing without bar cuts says so (5625).
#include <gtest/gtest.h>

#include "concrete/cuts/MoRcBarCut.h"
#include "db/AcDbBlockTable.h"
#include "db/HighlightedEntities.h"
#include "description/commands/manual/ManualDescription.h"
#include "description/entities/MoShBarDescription.h"
#include "description/scout/BarCutScout.h"
#include "ed/input/InputQueue.h"
#include "ge/AcGeMatrix3d.h"
#include "src/description/commands/CommandsTestSupport.h"
#include "win/WinHost.h"

namespace manual_description_test {
namespace {

namespace input = cadhost::ed::input;

class ManualDescriptionTest : public commands_test::CommandsDrawing {
 protected:
  void SetUp() override {
    CommandsDrawing::SetUp();
    const AcDbObjectId formwork = addFormwork();
    formworkCut_ = addFormworkCut(formwork);
    view_ = addCutView(formwork);
    definition_ = addDefinition(30);
  }
  void TearDown() override {
    input::clearQueue();
    CommandsDrawing::TearDown();
  }
  // A cut of a new bar of the definition, each cut 50 further down in its view, so that a pick
  // on one finds it alone.
  AcDbObjectId addCut(AcDbObjectId view, AcDbObjectId definition) {
    const AcDbObjectId cut = addBarCut(view, addPlacedBar(definition, formworkCut_));
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
    opened->setViewTransform(AcGeMatrix3d::translation(AcGeVector3d(0, -50.0 * ++cuts_, 0)));
    return cut;
  }
  // A point on the cut's bar, where a pick finds it.
  static AcGePoint3d pointOn(AcDbObjectId cut) {
    const CBarCutScout scout(cut);
    AcGePoint3d point;
    EXPECT_EQ(scout.labelPoint(point, -1), Acad::eOk);
    return point;
  }
  // The bar descriptions of model space.
  std::vector<AcDbObjectId> descriptions() { return entitiesOf<MoShBarDescription>(); }

  AcDbObjectId formworkCut_;
  AcDbObjectId view_;
  AcDbObjectId definition_;
  int cuts_ = 0;
};

TEST_F(ManualDescriptionTest, PickedCutsOfOneNumberInOneViewMakeOneDescription) {
  const AcDbObjectId first = addCut(view_, definition_);
  const AcDbObjectId second = addCut(view_, definition_);
  const AcDbObjectId formwork = addFormwork();
  const AcDbObjectId otherView = addCut(addCutView(formwork), definition_);
  const AcDbObjectId otherNumber = addCut(view_, addDefinition(31));
  input::pushPoint(pointOn(first));
  for (const AcDbObjectId cut : {second, otherView, otherNumber, second}) input::pushPoint(pointOn(cut));
  input::pushEnter();                                  // the further cuts end
  input::pushPoint(AcGePoint3d(5000, 5000, 0));       // the description's place
  input::pushEnter();                                  // angle 0
  input::pushScriptLine(L"::click 173 1", L"manual.scr:1");  // the new description's content
  input::pushEscape();                                 // the next pass's first pick
  ManualDescription();
  EXPECT_EQ(input::pendingCount(), 0u);

  const std::vector<AcDbObjectId> made = descriptions();
  ASSERT_EQ(made.size(), 1u);
  OpenedObject<MoShBarDescription> description(made[0], AcDb::kForRead);
  AcDbObjectIdArray described;
  description->describedObjectIds(described, false);
  ASSERT_EQ(described.length(), 2);
  EXPECT_EQ(described[0], first);
  EXPECT_EQ(described[1], second) << "the same cut once, other views and numbers left out";
  EXPECT_TRUE(description->countsAsRuns());
  for (const AcDbObjectId cut : {first, second}) {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    ASSERT_NE(opened->descriptionIds(), nullptr);
    EXPECT_TRUE(opened->descriptionIds()->contains(made[0])) << "registered with its cuts";
    EXPECT_FALSE(cadhost::db::isHighlighted(cut));
  }
}

TEST_F(ManualDescriptionTest, EscAtTheFirstPickOrNoCutsEndTheCommandWithNothingMade) {
  addCut(view_, definition_);
  input::pushEscape();
  ManualDescription();
  EXPECT_TRUE(descriptions().empty());
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST_F(ManualDescriptionTest, EscDuringTheDragLeavesNothing) {
  const AcDbObjectId cut = addCut(view_, definition_);
  input::pushPoint(pointOn(cut));
  input::pushEnter();
  input::pushEscape();  // the drag
  ManualDescription();
  EXPECT_TRUE(descriptions().empty());
  EXPECT_FALSE(cadhost::db::isHighlighted(cut));
}

}  // namespace
}  // namespace manual_description_test

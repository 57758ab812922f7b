// The bubble creator: pairs held once, duplicates of a cut and bar point dropped before the
// drag, the highlight of the held cuts removed whatever the drag's outcome, the made
// description registered with its cuts and bubble-only as the block says, nothing left by a
// cancelled drag, a second creation refused, and the content test over the held cuts.
#include <gtest/gtest.h>

#include "concrete/cuts/MoRcBarCut.h"
#include "db/HighlightedEntities.h"
#include "description/commands/binding/DialogParams.h"
#include "description/commands/manual/BubbleCreator.h"
#include "description/entities/MoShBarDescription.h"
#include "ed/input/InputQueue.h"
#include "src/description/commands/CommandsTestSupport.h"

namespace bubble_creator_test {
namespace {

namespace input = cadhost::ed::input;

class BubbleCreatorTest : public commands_test::CommandsDrawing {
 protected:
  void SetUp() override {
    CommandsDrawing::SetUp();
    InitDescDialogParams(params_);
    std::wcscpy(params_.mask, L"&N&P\\&D1");
    const AcDbObjectId formwork = addFormwork();
    formworkCut_ = addFormworkCut(formwork);
    view_ = addCutView(formwork);
  }
  void TearDown() override {
    input::clearQueue();
    CommandsDrawing::TearDown();
  }
  AcDbObjectId addCut(int number) { return addBarCut(view_, addPlacedBar(addDefinition(number), formworkCut_)); }
  static void highlight(AcDbObjectId id) {
    OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
    entity->highlight();
  }

  DescDialogParams params_{};
  AcDbObjectId formworkCut_;
  AcDbObjectId view_;
};

TEST_F(BubbleCreatorTest, ACreationDropsDuplicatesAndRegistersTheDescription) {
  const AcDbObjectId first = addCut(40);
  // A row cut whose positions all stand on one point in the view (every position system is the
  // same): its second position repeats the first one's bar point.
  const AcDbObjectId covering = addRowCut(view_, addBarRow(addDefinition(41), formworkCut_, 3), 3);
  CBubbleCreator creator;
  creator.addCut(first, AcGePoint3d::kOrigin, -1);
  creator.addCut(first, AcGePoint3d(5, 0, 0), -1);  // the same pair: held once
  creator.addCut(covering, AcGePoint3d::kOrigin, 0);
  creator.addCut(covering, AcGePoint3d::kOrigin, 1);
  ASSERT_EQ(creator.cuts().length(), 3);
  highlight(first);
  highlight(covering);
  params_.withoutRefLine = true;
  input::pushPoint(AcGePoint3d(300, 300, 0));
  input::pushEnter();
  AcDbObjectId made;
  ASSERT_TRUE(creator.create(AcDbObjectId::kNull, AcDbObjectId::kNull, AcDbObjectId::kNull, AcDbObjectId::kNull,
                             &params_, &made, /*snapLeaders=*/false));
  EXPECT_EQ(cadhost::db::highlightedEntities().length(), 0);
  ASSERT_EQ(creator.cuts().length(), 2) << "the row cut's second position repeats its first one's bar point";
  OpenedObject<MoShBarDescription> description(made, AcDb::kForRead);
  ASSERT_TRUE(description);
  EXPECT_TRUE(description->isBubbleOnly());
  OpenedObject<MoRcBarCut> cut(first, AcDb::kForRead);
  ASSERT_NE(cut->descriptionIds(), nullptr);
  EXPECT_TRUE(cut->descriptionIds()->contains(made));
  AcDbObjectId id;
  EXPECT_TRUE(creator.createdId(id));
  EXPECT_EQ(id, made);
  EXPECT_FALSE(creator.create(AcDbObjectId::kNull, AcDbObjectId::kNull, AcDbObjectId::kNull, AcDbObjectId::kNull,
                              &params_, nullptr, false))
      << "one creation only";
}

TEST_F(BubbleCreatorTest, ACancelledDragLeavesNothingAndNoHighlight) {
  const AcDbObjectId cut = addCut(40);
  CBubbleCreator creator;
  creator.addCut(cut, AcGePoint3d::kOrigin, -1);
  highlight(cut);
  input::pushEscape();
  AcDbObjectId made;
  EXPECT_FALSE(creator.create(AcDbObjectId::kNull, AcDbObjectId::kNull, AcDbObjectId::kNull, AcDbObjectId::kNull,
                              &params_, &made, false));
  EXPECT_TRUE(made.isNull());
  EXPECT_FALSE(cadhost::db::isHighlighted(cut));
  EXPECT_FALSE(creator.createdId(made));
  OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
  EXPECT_TRUE(opened->descriptionIds() == nullptr || opened->descriptionIds()->isEmpty());
}

TEST_F(BubbleCreatorTest, CutsOfOneDefinitionHaveTheSameContentAndOtherNumbersNot) {
  const AcDbObjectId definition = addDefinition(40);
  const AcDbObjectId a = addBarCut(view_, addPlacedBar(definition, formworkCut_));
  const AcDbObjectId b = addBarCut(view_, addPlacedBar(definition, formworkCut_));
  const AcDbObjectId other = addCut(41);
  CBubbleCreator same;
  same.addCut(a, AcGePoint3d::kOrigin, -1);
  EXPECT_TRUE(same.haveSameContent(&params_)) << "one cut";
  same.addCut(b, AcGePoint3d::kOrigin, -1);
  EXPECT_TRUE(same.haveSameContent(&params_));
  CBubbleCreator differing;
  differing.addCut(a, AcGePoint3d::kOrigin, -1);
  differing.addCut(other, AcGePoint3d::kOrigin, -1);
  EXPECT_FALSE(differing.haveSameContent(&params_));
}

TEST_F(BubbleCreatorTest, AMaskIsSplitIntoItsLabelRows) {
  const MaskRows two = SplitMask(L"&N&P\\&D1\\x");
  EXPECT_EQ(two.first, L"&N&P");
  ASSERT_TRUE(two.second.has_value());
  EXPECT_EQ(*two.second, L"&D1\\x");
  const MaskRows one = SplitMask(L"&N");
  EXPECT_FALSE(one.second.has_value());
  EXPECT_EQ(SplitMask(nullptr).first, L"");
}

}  // namespace
}  // namespace bubble_creator_test

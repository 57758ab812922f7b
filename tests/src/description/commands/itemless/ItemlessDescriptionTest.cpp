// The item-less description's pieces: the pick filter refuses a straight bar seen end-on and
// takes a bent one; the dialog's two changes of the dragged description set its label rows and
// its text layer, and pass over null arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "db/entities/AcDbLine.h"
#include "description/commands/itemless/ItemlessDescription.h"
#include "description/entities/MoShBarDescriptionPlain.h"
#include "ge/AcGeMatrix3d.h"
#include "src/description/commands/CommandsTestSupport.h"

namespace itemless_description_test {
namespace {

class ItemlessDescriptionTest : public commands_test::CommandsDrawing {
 protected:
  bool accepted(AcDbObjectId id) {
    OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
    return BarDescFilter(entity.get(), nullptr);
  }
  // A cut of the definition whose bar's X axis the view turns onto its Z axis (seen end-on).
  AcDbObjectId endOnCut(AcDbObjectId definition) {
    const AcDbObjectId formwork = addFormwork();
    const AcDbObjectId cut = addBarCut(addCutView(formwork), addPlacedBar(definition, addFormworkCut(formwork)));
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
    opened->setViewTransform(AcGeMatrix3d::rotation(-std::acos(-1.0) / 2, AcGeVector3d::kYAxis));
    return cut;
  }
};

TEST_F(ItemlessDescriptionTest, AStraightBarSeenEndOnCannotBePicked) {
  EXPECT_TRUE(accepted(cut_)) << "a straight bar seen from the side";
  EXPECT_FALSE(accepted(endOnCut(addDefinition(50)))) << "a straight bar seen end-on";
  std::unique_ptr<MoRcBarDefinition> made =
      concrete_test::NewBarDefinition({AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 300, 0)});
  ASSERT_EQ(made->setItemKeyDirect(L"51"), Acad::eOk);  // filed under its own position number
  const AcDbObjectId bent = fileDefinition(made.release());
  ASSERT_FALSE(bent.isNull());
  EXPECT_TRUE(accepted(endOnCut(bent))) << "a bent bar seen end-on";
  EXPECT_TRUE(accepted(appendToModelSpace(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)))));
}

TEST_F(ItemlessDescriptionTest, TheDialogChangesTheDraggedDescription) {
  MoShBarDescriptionPlain description;
  rebar::description::ChangeMasks(L"&N&P\\&L", &description);
  wchar_t first[100] = L"";
  wchar_t second[100] = L"";
  description.labelRows(first, 100, second, 100);
  EXPECT_STREQ(first, L"&N&P");
  EXPECT_STREQ(second, L"&L");
  rebar::description::ChangeMasks(nullptr, &description);
  rebar::description::ChangeMasks(L"x", nullptr);
  description.labelRows(first, 100, second, 100);
  EXPECT_STREQ(first, L"&N&P") << "null arguments change nothing";

  rebar::description::ChangeDescLayer(L"RC_TEXT", &description);
  rebar::description::ChangeDescLayer(nullptr, &description);
  AcDbObjectId bubble, leader, number, text;
  description.layers(bubble, leader, number, text);
  EXPECT_FALSE(text.isNull());
  EXPECT_TRUE(bubble.isNull());
  EXPECT_EQ(description.layerId(), text) << "the text layer is the plain description's own";
}

}  // namespace
}  // namespace itemless_description_test

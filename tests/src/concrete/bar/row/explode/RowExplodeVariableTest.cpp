// A row of a variable definition explodes into single bars, each with a plain definition of its
// own: the bar's variant moved to start at the origin, filed under the drawing's next free
// numbers in turn; the bar moves to where the variant's first vertex was (in drawing units).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "src/concrete/bar/row/explode/RowExplodeFixture.h"

namespace row_explode_variable_test {
namespace {

using row_explode_test::Exploded;
using row_explode_test::RowExplodeTest;
using row_explode_test::RowShape;

// Both tests number their expectations from the drawing's last item number, read through
// lastItemNumber() before explode files any new definition. They differ in how the bars are
// assigned to variants: each bar its own, or two bars sharing one.
class RowExplodeVariable : public RowExplodeTest {
 protected:
  static Adesk::Int32 lastItemNumber() {
    Adesk::Int32 last = 0;
    // lastNumber() hands the number back through its argument; its return value is a status, with
    // 0 expected here.
    EXPECT_EQ(ItemNumberList().lastNumber(last), 0);
    return last;
  }
};

TEST_F(RowExplodeVariable, EachBarGetsADefinitionOfItsOwnUnderTheNextFreeNumber) {
  // Three variants of different lengths; the last starts 40 further along X.
  const std::vector<std::vector<AcGeVector3d>> offsets = {
      {AcGeVector3d(0, 0, 0), AcGeVector3d(100, 0, 0)},
      {AcGeVector3d(0, 0, 0), AcGeVector3d(300, 0, 0)},
      {AcGeVector3d(40, 0, 0), AcGeVector3d(500, 0, 0)},
  };
  const AcDbObjectId definition = addVariableDefinition(5, offsets);
  const AcDbObjectId cut = addOwnerCut();
  // Two intervals of 100 make three bars, one for each variant.
  const AcDbObjectId rowId = addRow(definition, cut, {{AcGePoint3d(0, 0, 0), AcGePoint3d(675, 0, 0)}, {2, 100}, 50, 425});
  std::vector<AcGePoint3d> insertions;
  std::vector<AcGePoint3d> firstPoints;
  {
    OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForWrite);
    ASSERT_TRUE(row);
    // Bar i takes variant i. The loop below relies on this when it uses the same index for the
    // bar's insertion point and for the variant's points.
    setPositions(*row, {0, 1, 2});
  }
  {
    OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
    ASSERT_TRUE(row && opened);
    for (int i = 0; i < 3; ++i) {
      AcGePoint3d insertion;
      row->position(insertion, i);
      insertions.push_back(insertion);
      AcGePoint3dArray points;
      ASSERT_TRUE(opened->getPoints(points, i, Adesk::kTrue));
      firstPoints.push_back(points.first());
    }
  }
  // Has to be read before explode, which files new definitions and so moves the last number on.
  const Adesk::Int32 last = lastItemNumber();
  const double unitFactor = UnitsAndInputs().unitFactor();

  const Exploded exploded = explode(rowId);

  ASSERT_EQ(exploded.status, Acad::eOk);
  ASSERT_EQ(exploded.ids.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    OpenedObject<MoRcBarReference> bar(exploded.ids[i], AcDb::kForRead);
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isKindOf(MoRcBarRowReference::desc()));
    ASSERT_NE(bar->definitionId(), definition) << "a definition of its own";
    AcGePoint3d insertion;
    bar->position(insertion, -1);
    // Moving the variant to the origin takes its first vertex's offset out of the definition, so
    // the bar's insertion point has to make up for it. The points are in the definition's units,
    // hence the factor. Without this move the third bar, whose variant starts 40 further along X,
    // would end up out of place.
    EXPECT_TRUE(insertion.isEqualTo(insertions[i] + firstPoints[i].asVector() * unitFactor))
        << "moved to the variant's first vertex, in drawing units";
    OpenedObject<MoRcBarDefinition> own(bar->definitionId(), AcDb::kForRead);
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->isVariable());
    // If the last number was 5, the three bars get 6, 7 and 8.
    EXPECT_EQ(std::wstring(own->itemKey()), std::to_wstring(last + 1 + i)) << "the next free number in turn";
    // Guards the access to the first vertex below.
    ASSERT_GE(own->vertices()->length(), 1);
    EXPECT_TRUE(own->vertices()->at(0)->point.isEqualTo(AcGePoint3d::kOrigin)) << "the variant starts at the origin";
  }
  EXPECT_EQ(listedBy(cut), exploded.ids);
}

TEST_F(RowExplodeVariable, ABarWhoseVariantIsFiledAlreadyTakesThatDefinition) {
  const std::vector<std::vector<AcGeVector3d>> offsets = {
      {AcGeVector3d(0, 0, 0), AcGeVector3d(100, 0, 0)},
      {AcGeVector3d(0, 0, 0), AcGeVector3d(300, 0, 0)},
  };
  const AcDbObjectId definition = addVariableDefinition(5, offsets);
  const AcDbObjectId rowId =
      addRow(definition, addOwnerCut(), {{AcGePoint3d(0, 0, 0), AcGePoint3d(675, 0, 0)}, {2, 100}, 50, 425});
  {
    OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForWrite);
    ASSERT_TRUE(row);
    // Bars 0 and 1 share variant 0 and bar 2 has variant 1, so only two new definitions are needed
    // for three bars.
    setPositions(*row, {0, 0, 1});
  }
  const Adesk::Int32 last = lastItemNumber();

  const Exploded exploded = explode(rowId);

  ASSERT_EQ(exploded.status, Acad::eOk);
  // The checks below index the definitions by bar, so all three must be there.
  ASSERT_EQ(exploded.ids.size(), 3u);
  std::vector<AcDbObjectId> definitions;
  for (const AcDbObjectId& id : exploded.ids) {
    OpenedObject<MoRcBarReference> bar(id, AcDb::kForRead);
    ASSERT_TRUE(bar);
    definitions.push_back(bar->definitionId());
  }
  // The definition filed for bar 0 during this same explode is already found for bar 1, so an
  // equal variant is not filed twice.
  EXPECT_EQ(definitions[1], definitions[0]) << "the second bar's variant is the first bar's definition";
  OpenedObject<MoRcBarDefinition> third(definitions[2], AcDb::kForRead);
  ASSERT_TRUE(third);
  // A reused definition takes no number. If the last number was 5, bar 0 files 6, bar 1 takes that
  // definition, and bar 2 gets 7 and not 8.
  EXPECT_EQ(std::wstring(third->itemKey()), std::to_wstring(last + 2)) << "the list is asked again after a match";
}

}  // namespace
}  // namespace row_explode_variable_test

// The cell items and the cell array on bar cuts of a small drawing: the items' points and
// descriptions, the group keys, the assignment merging one position's neighbours, labels kept
// off the lines already in the view, and the descriptions going into the drawing registered
// with their cuts, or nothing left behind when the layout stops.
#include "description/commands/automatic/CellArray.h"

#include <gtest/gtest.h>

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "description/commands/automatic/AutoLayout.h"
#include "db/AcDbBlockTable.h"
#include "description/entities/MoShBarDescription.h"
#include "ge/AcGeVector3d.h"
#include "src/description/commands/CommandsTestSupport.h"

namespace cell_array_test {

// Runs the cell items and CellArray on a small drawing and judges a layout by what can be read
// back afterwards. The fixture builds formwork, its cut, a view and one bar definition; newCut
// adds a further bar of that definition, so the cuts of a test share a position. A layout test
// appends items to an array, takes the largest description size as the cell size, chooses cell
// centres and calls placeDescriptions, then looks at the items, descriptions and cuts.
// ModelSpaceCount gives the entity count to compare before and after, with -1 when model space
// cannot be opened.
int ModelSpaceCount(AcDbDatabase* database) {
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, database->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
  AcDbBlockTableRecordIterator* it = nullptr;
  int count = 0;
  // A failed iterator leaves the count at 0, the same answer as an empty space. The iterator
  // belongs to the caller, and the space must be closed on both paths, or a later open for write
  // would fail.
  if (space->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) ++count;
    delete it;
  }
  space->close();
  return count;
}

// The description application loaded, so the descriptions open as what they are.
class CellArrayTest : public commands_test::CommandsDrawing {
 protected:
  // The base goes first because the objects need its drawing. The formwork cut and the view are
  // then made from the formwork, and newCut needs both of them and the definition.
  void SetUp() override {
    CommandsDrawing::SetUp();
    formwork_ = addFormwork();
    formworkCut_ = addFormworkCut(formwork_);
    view_ = addCutView(formwork_);
    // 5 is the position number that the group key is checked for below.
    definition_ = addDefinition(5);
  }
  AcDbObjectId newCut() { return addBarCut(view_, addPlacedBar(definition_, formworkCut_)); }

  AcDbObjectId formwork_, formworkCut_, view_, definition_;
};

TEST_F(CellArrayTest, ItemsAnswerTheirPointsAndMakeTheirDescriptions) {
  const AcDbObjectId cut = newCut();
  struct Case {
    bool bubbleOnly;
    bool boxBubble;
    bool circle;
  };
  // The two flags work together: either one alone still gives a circle, and the bubble stops being
  // a circle when both are set.
  const Case cases[] = {{false, false, true}, {true, false, true}, {false, true, true}, {true, true, false}};
  for (const Case& c : cases) {
    // The z of 3 goes in so that the test can see it dropped: a single item answers its point at z
    // 0.
    CellItemSingle single(AcGePoint3d(1, 2, 3), 0, cut, c.bubbleOnly, c.boxBubble, L"A", nullptr);
    AcGePoint3d point;
    ASSERT_EQ(single.point(point), Acad::eOk);
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d(1, 2, 0))) << "z 0";
    EXPECT_EQ(single.isMulti(), 0);
    EXPECT_EQ(single.description()->isCircleBubble(), c.circle);
    EXPECT_EQ(single.description()->isBubbleOnly(), c.bubbleOnly);
  }
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(4, 2, 3));
  AcArray<Adesk::Int32> indices;
  indices.append(0);
  indices.append(1);
  // Unlike the single item, a multi item keeps z: the mean of (0, 0, 0) and (4, 2, 3) is (2, 1,
  // 1.5).
  CellItemMulti multi(points, indices, cut, false, false, nullptr, nullptr);
  AcGePoint3d centroid;
  ASSERT_EQ(multi.point(centroid), Acad::eOk);
  EXPECT_TRUE(centroid.isEqualTo(AcGePoint3d(2, 1, 1.5)));
  EXPECT_EQ(multi.isMulti(), 1);
  // Without points there is no mean to take, so the item answers with an error status instead of a
  // point.
  CellItemMulti empty(AcGePoint3dArray(), AcArray<Adesk::Int32>(), cut, false, false, nullptr, nullptr);
  EXPECT_EQ(empty.point(centroid), Acad::eNotApplicable);
}

TEST_F(CellArrayTest, ViewKeysFollowTheBarAxisInTheView) {
  struct Case {
    AcGeVector3d axis;
    int key;
  };
  // Axes in the view plane give 0 and axes along the view direction 10000000, whatever their sign
  // or length, as (0, 0, -2) shows. An oblique axis such as (0, 1, 1) has a key of its own.
  const Case cases[] = {{{1, 0, 0}, 0}, {{0, 1, 0}, 0}, {{0, 0, 1}, 10000000}, {{0, 0, -2}, 10000000}, {{0, 1, 1}, 100000000}};
  for (const Case& c : cases) EXPECT_EQ(ViewKeyOfAxis(c.axis), c.key);
}

TEST_F(CellArrayTest, MaxDescriptionSizeTakesTheLargestOfEach) {
  const AcDbObjectId cut = newCut();
  CellArray array;
  // Starting at -1 shows that an empty array really writes 0 to both sizes.
  double w = -1.0;
  double h = -1.0;
  array.maxDescriptionSize(w, h);
  EXPECT_EQ(w, 0.0);
  EXPECT_EQ(h, 0.0);
  array.append(new CellItemSingle(AcGePoint3d(0, 0, 0), 0, cut, false, false, L"a very long label text", nullptr));
  array.append(new CellItemSingle(AcGePoint3d(0, 0, 0), 0, cut, false, false, L"x", L"two rows"));
  double widest = 0.0;
  double highest = 0.0;
  // Width and height are maximised separately, so the expected pair may come from two different
  // items. The same layoutSize values are compared, which is why exact equality holds.
  for (int i = 0; i < array.count(); ++i) {
    double iw = 0.0;
    double ih = 0.0;
    array.item(i)->description()->layoutSize(iw, ih);
    widest = std::max(widest, iw);
    highest = std::max(highest, ih);
  }
  array.maxDescriptionSize(w, h);
  EXPECT_EQ(w, widest);
  EXPECT_EQ(h, highest);
  EXPECT_GT(w, 0.0);
}

TEST_F(CellArrayTest, PlacedDescriptionsAreInTheDrawingRegisteredAndNotRuns) {
  const AcDbObjectId first = newCut();
  const AcDbObjectId second = newCut();
  const AcDbObjectId third = newCut();
  CellArray array;
  array.append(new CellItemSingle(AcGePoint3d(0, 0, 0), 0, first, false, false, nullptr, nullptr));
  array.append(new CellItemSingle(AcGePoint3d(40, 0, 0), 0, second, false, false, nullptr, nullptr));
  array.append(new CellItemSingle(AcGePoint3d(400, 0, 0), 0, third, /*bubbleOnly=*/true, false, nullptr, nullptr));
  int key = 0;
  ASSERT_EQ(CellArray::GroupKey(*array.item(0), key), Acad::eOk);
  // View keys are multiples of 10000000, so the remainder is the bare position number, here 5.
  EXPECT_EQ(key % 10000000, 5) << "the position number plus a view key";
  double w = 0.0;
  double h = 0.0;
  array.maxDescriptionSize(w, h);
  // Cells far apart: every description keeps its own.
  AcGePoint2dArray cells;
  cells.append(AcGePoint2d(0, 1000));
  cells.append(AcGePoint2d(40, 1000));
  cells.append(AcGePoint2d(400, 1000));
  // Counted after the items have made their descriptions, so the rise of 3 comes from
  // placeDescriptions alone.
  const int before = ModelSpaceCount(db_.get());
  array.placeDescriptions(cells, w, h, nullptr);
  ASSERT_EQ(array.count(), 3);
  EXPECT_EQ(ModelSpaceCount(db_.get()), before + 3);
  // Cuts are matched to items by index, so the items must keep the order in which they were
  // appended. Each point is 1000 from its nearest cell, so a farthest-first order finds ties only.
  const AcDbObjectId cuts[3] = {first, second, third};
  for (int i = 0; i < 3; ++i) {
    const AcDbObjectId id = array.item(i)->description()->objectId();
    ASSERT_FALSE(id.isNull());
    OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
    ASSERT_TRUE(description) << acadErrorStatusText(description.status()) << " item " << i;
    EXPECT_FALSE(description->countsAsRuns());
    EXPECT_NEAR(description->position().y, 1000.0, 1e-9);
    description.close();
    OpenedObject<MoRcBarCut> cut(cuts[i], AcDb::kForRead);
    ASSERT_TRUE(cut);
    ASSERT_NE(cut->descriptionIds(), nullptr);
    EXPECT_TRUE(cut->descriptionIds()->contains(id)) << "registered with its cut";
  }
}

TEST_F(CellArrayTest, NeighboursOfOnePositionJoinOneDescriptionButABubbleOnlyOneStaysApart) {
  const AcDbObjectId first = newCut();
  const AcDbObjectId second = newCut();
  CellArray array;
  array.append(new CellItemSingle(AcGePoint3d(0, 0, 0), 0, first, false, false, nullptr, nullptr));
  array.append(new CellItemSingle(AcGePoint3d(1, 0, 0), 0, second, false, false, nullptr, nullptr));
  double w = 0.0;
  double h = 0.0;
  array.maxDescriptionSize(w, h);
  AcGePoint2dArray cells;
  // The two cells stand exactly one width apart in one row, so they touch. With the same position
  // in both items, that is what lets them gather in one description.
  cells.append(AcGePoint2d(0, 3 * h));
  cells.append(AcGePoint2d(w, 3 * h));
  array.placeDescriptions(cells, w, h, nullptr);
  ASSERT_EQ(array.count(), 1) << "one description with a leader per bar";
  AcDbObjectIdArray described;
  // The merged description must still list both cuts, or one bar would have lost its label.
  array.item(0)->description()->describedObjectIds(described, /*resolve=*/false);
  EXPECT_EQ(described.length(), 2);

  // Same cuts, points and cells as above; the flag on the second item is the one difference, so
  // the count of 2 is owed to it.
  CellArray apart;
  apart.append(new CellItemSingle(AcGePoint3d(0, 0, 0), 0, first, false, false, nullptr, nullptr));
  apart.append(new CellItemSingle(AcGePoint3d(1, 0, 0), 0, second, /*bubbleOnly=*/true, false, nullptr, nullptr));
  apart.placeDescriptions(cells, w, h, nullptr);
  EXPECT_EQ(apart.count(), 2);
}

// A label whose cell, of two equally near, is the first (above its bar) keeps it unless what
// already stands in the view is in its way there: a dimension line through the cell, or
// another bar between the cell and its own bar, which its leader would cross. Then it takes the
// cell below, where its leader reaches its bar from the free side.
TEST_F(CellArrayTest, ALabelKeepsOffTheLinesOfTheViewAndItsLeaderCrossesNoOtherBar) {
  const AcDbObjectId cut = newCut();
  const AcDbObjectId other = newCut();
  AcGePoint3d point;
  {
    // The inner scope closes the cut before the layout runs. Placing registers the description
    // with the cut, and an object still open for read cannot be opened for write.
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    ASSERT_TRUE(opened);
    ASSERT_EQ(BarCutLabelPoint(opened.get(), point), Acad::eOk);
  }
  struct Case {
    const char* name;
    // Measured from the label point, so it can be compared directly with the cell centres at 3
    // heights above and below.
    double lineAbove;  // the line's height above the bar, in cell heights (0: no line)
    bool bar;
    bool staysAbove;
  };
  // The upper cell is centred 3 heights above the bar and reaches from 2.5 to 3.5. A line at 3.0
  // runs through it, while one at 1.5 lies below it and meets just the leader, which matters if
  // the line is a bar.
  const Case cases[] = {
      {"nothing in the way", 0.0, false, true},
      {"a dimension line through the cell", 3.0, false, false},
      {"a dimension line between bar and cell, which the leader may cross", 1.5, false, true},
      {"another bar between bar and cell", 1.5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellArray array;
    array.append(new CellItemSingle(point, 0, cut, false, false, L"A", nullptr));
    double w = 0.0;
    double h = 0.0;
    array.maxDescriptionSize(w, h);
    AcGePoint2dArray cells;
    // Both cells are equally far from the point, and the upper one wins the tie by being first.
    // Swapping these two lines would turn the expected results round.
    cells.append(AcGePoint2d(point.x, point.y + 3 * h));
    cells.append(AcGePoint2d(point.x, point.y - 3 * h));
    ViewSurroundings surroundings;
    if (c.lineAbove > 0.0) {
      // The line runs 10 widths to either side, far past the cell and the leader. A dimension line
      // carries a null id, a bar the id of its cut.
      const double y = point.y + c.lineAbove * h;
      surroundings.lines.push_back(
          {AcGePoint2d(point.x - 10 * w, y), AcGePoint2d(point.x + 10 * w, y), c.bar ? other : AcDbObjectId(), c.bar});
    }
    // The surroundings must be set before placeDescriptions, which chooses the cells.
    array.setSurroundings(surroundings);
    array.placeDescriptions(cells, w, h, nullptr);
    ASSERT_EQ(array.count(), 1);
    OpenedObject<MoShBarDescription> description(array.item(0)->description()->objectId(), AcDb::kForRead);
    ASSERT_TRUE(description);
    EXPECT_EQ(description->position().y > point.y, c.staysAbove) << "at y " << description->position().y;
  }
}

TEST_F(CellArrayTest, AStoppedLayoutLeavesNothingInTheDrawing) {
  const AcDbObjectId cut = newCut();
  const int before = ModelSpaceCount(db_.get());
  {
    CellArray array;
    array.append(new CellItemSingle(AcGePoint3d(0, 0, 0), 0, cut, false, false, L"A", nullptr));
    AcGePoint3dArray points;
    points.append(AcGePoint3d(1, 1, 0));
    AcArray<Adesk::Int32> indices;
    indices.append(0);
    array.append(new CellItemMulti(points, indices, cut, false, false, nullptr, nullptr));
    // Frees single and multi items alike and leaves an empty array that can be filled again, as
    // the next append does.
    array.deleteItems();
    EXPECT_EQ(array.count(), 0);
    array.append(new CellItemSingle(AcGePoint3d(0, 0, 0), 0, cut, false, false, L"A", nullptr));
  }  // the array deletes what it still holds (the sanitizer's leak check sees the rest)
  EXPECT_EQ(ModelSpaceCount(db_.get()), before);
  OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
  ASSERT_TRUE(opened);
  // A cut without descriptions may answer with no list at all or with an empty one; both mean that
  // nothing was registered.
  EXPECT_TRUE(opened->descriptionIds() == nullptr || opened->descriptionIds()->isEmpty());
}

}  // namespace cell_array_test

// The area pick of the automatic description from the script queue: a rectangle, polygon mode
// by keyword, Enter before three points (5612), the undo keyword, cancel; the outline shown
// while picking and erased with its holder; a failed selection (5598); and the sorting of the
// picked cuts: the cut view most of them show, the category and position number of each.
#include <gtest/gtest.h>

#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "db/HighlightedEntities.h"
#include "db/entities/AcDbLine.h"
#include "description/commands/automatic/AreaPick.h"
#include "description/commands/automatic/AreaSorting.h"
#include "common/status/MessageNumbers.h"
#include "ed/EdHost.h"
#include "src/description/commands/automatic/AutoDescriptionSupport.h"

namespace auto_description_test {
namespace {

// Adds nothing to the shared drawing, which gives each test its two cut views and the cut helpers.
// A pick reads its answers from the input queue, so a test queues the whole script first, then
// calls PickDescriptionArea and checks the return value, the points and the process-wide
// AutoDescSelection that the pick fills.
class AreaPickTest : public AutoDescriptionDrawing {};

// Copied into a std::vector so that one EXPECT_EQ compares count, order and points together.
std::vector<AcGePoint3d> Points(const AcGePoint3dArray& points) { return {points.begin(), points.end()}; }

// Each case: script items (a point, "Enter", "Esc" or a keyword), whether the area was taken,
// the points it holds, how often 5612 was shown.
TEST_F(AreaPickTest, TheAreaIsPickedFromTheScriptQueue) {
  // The corners of a rectangle 100 wide and 60 high, in order around it. The rectangle case queues
  // just the diagonal a and c, so b and d in its result must come from the pick.
  const AcGePoint3d a(1000, 1000, 0), b(1100, 1000, 0), c(1100, 1060, 0), d(1000, 1060, 0);
  struct Item {
    // The kind decides which other member counts: point for kPoint, text for kText, neither for
    // Enter and Esc.
    enum Kind { kPoint, kEnter, kEsc, kText } kind;
    AcGePoint3d point;
    const wchar_t* text;
  };
  const auto P = [](const AcGePoint3d& p) { return Item{Item::kPoint, p, nullptr}; };
  const Item enter{Item::kEnter, {}, nullptr};
  const Item esc{Item::kEsc, {}, nullptr};
  const Item polygon{Item::kText, {}, L"Polygon"};
  const Item undo{Item::kText, {}, L"zpět"};
  // A cancelled rectangle drag still holds its first point, so a caller has to go by the return
  // value and not by whether the array is empty.
  const struct {
    const char* name;
    std::vector<Item> script;
    bool taken;
    std::vector<AcGePoint3d> points;
    int tooFew;
  } cases[] = {
      {"a rectangle corner closes five points", {P(a), P(c)}, true, {a, b, c, d, a}, 0},
      {"polygon mode by keyword", {P(a), polygon, P(b), P(c), enter}, true, {a, b, c}, 0},
      {"Enter after one and after two points", {P(a), polygon, enter, P(b), enter, P(c), enter}, true, {a, b, c}, 2},
      {"the undo keyword with one point asks for a first point again",
       {P(a), polygon, undo, P(b), P(c), P(d), enter}, true, {b, c, d}, 0},
      {"the undo keyword takes back the last of three", {P(a), polygon, P(b), P(c), undo, P(d), enter}, true,
       {a, b, d}, 0},
      {"Esc in the rectangle drag", {P(a), esc}, false, {a}, 0},
      {"Enter in the rectangle drag", {P(a), enter}, false, {a}, 0},
      {"Esc at the first point", {esc}, false, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // BoxCount below counts over the recorded boxes, so those of the case before must be gone
    // first.
    cadhost::win::resetScriptsAndRecords();
    for (const Item& item : c.script) {
      if (item.kind == Item::kPoint) input::pushPoint(item.point);
      if (item.kind == Item::kEnter) input::pushEnter();
      if (item.kind == Item::kEsc) input::pushEscape();
      if (item.kind == Item::kText) input::pushText(item.text);
    }
    // Declared outside the block because the id is needed again after the holder has been
    // destroyed.
    AcDbObjectId outlineId;
    AcGePoint3dArray points;
    bool taken = false;
    {
      EntityToDraw outline;
      taken = PickDescriptionArea(outline, points);
      outlineId = outline.id();
      // The script must be used up exactly. In the case with two early Enters, a pick that ended
      // at the first one would leave four items waiting.
      EXPECT_EQ(input::pendingCount(), 0u);
      // The cancelled cases hold one point or none and are skipped here.
      if (c.points.size() > 1) {
        // The reader closes at the end of this inner block, before the holder goes; a polyline
        // still open for read could not be opened for write to be erased.
        OpenedObject<AcDbPolyline> polyline(outlineId, AcDb::kForRead);
        ASSERT_TRUE(polyline);
        // Three polygon points give four vertices. A rectangle already ends with its first corner,
        // so its five points give six.
        EXPECT_EQ(polyline->numVerts(), c.points.size() + 1) << "closed by the first point again";
        EXPECT_TRUE(cadhost::db::isHighlighted(outlineId));
      }
    }
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(Points(points), c.points);
    EXPECT_EQ(BoxCount(Message(message::kAreaTooFewPoints)), c.tooFew);
    // A plain open refuses an erased object, so the failed open is the proof that the outline is
    // gone.
    OpenedObject<AcDbPolyline> gone(outlineId, AcDb::kForRead);
    EXPECT_FALSE(gone) << "the outline is erased with its holder";
  }
}

TEST_F(AreaPickTest, AFailedSelectionShows5598) {
  // Model space held open elsewhere: no outline can be made, and the area holds nothing.
  AcDbBlockTable* table = nullptr;
  db_->getBlockTable(table, AcDb::kForRead);
  AcDbBlockTableRecord* space = nullptr;
  table->getAt(L"*Model_Space", space, AcDb::kForWrite);
  // The table itself is not needed any longer; the record stays open for write, and that is what
  // blocks the outline.
  table->close();
  pushRectangle(AcGePoint3d(-9000, -9000, 0), AcGePoint3d(-8000, -8500, 0));
  AcGePoint3dArray points;
  // Starts as true so that the false expected below can only come from the call.
  bool taken = true;
  {
    EntityToDraw outline;
    taken = PickDescriptionArea(outline, points);
  }
  // The hold ends after both the pick and the holder's destructor have run. Closed any earlier,
  // the record would accept the outline and the failure would not occur.
  space->close();
  EXPECT_FALSE(taken);
  EXPECT_EQ(BoxCount(Message(message::kRunAlreadyAssigned)), 1);
  EXPECT_FALSE(cadhost::ed::alerts().empty()) << "the outline could not be made";
}

TEST_F(AreaPickTest, ThePickedCutsAreSortedByCategoryAndNumber) {
  const AcDbObjectId five = addDefinition(5);
  const AcDbObjectId seven = addDefinition(7);
  // Slots 2, 3 and 4 shift the cuts by 100, 150 and 200, and the rectangle reaches 20 beyond their
  // outermost label points, so it takes in all three.
  const std::vector<AcDbObjectId> cuts = {cutAt(view_, five, 2), cutAt(view_, five, 3), cutAt(view_, seven, 4)};
  pushRectangleAround(cuts);
  AcGePoint3dArray points;
  {
    EntityToDraw outline;
    ASSERT_TRUE(PickDescriptionArea(outline, points));
  }
  const AutoDescSelection& selection = AutoDescSelection::instance();
  // Summed over all categories because the test does not presume where these cuts belong; a total
  // of 3 means none was lost or filed twice.
  int sorted = 0;
  for (int category = 1; category <= AutoDescSelection::kCategories; ++category) {
    sorted += selection.ids(category).length();
  }
  EXPECT_EQ(sorted, 3);
  int itemNumber = -1;
  const int category = CutCategory(cuts[0], &itemNumber);
  EXPECT_EQ(itemNumber, 5);
  // Stops at 0, the answer for an object that is no cut, because the categories asked for below
  // start at 1.
  ASSERT_GE(category, 1);
  EXPECT_EQ(selection.ids(category).length(), 3);
  // Three cuts but two numbers: 5 is shared by two of them and counts once.
  EXPECT_EQ(selection.countItemNumbers({true, true, true, true, true, true}), 2);
}

TEST_F(AreaPickTest, OnlyTheCutsOfTheMostCommonViewAreKept) {
  const AcDbObjectId definition = addDefinition(5);
  const AcDbObjectId thirdView = addCutView(formwork_);
  // Belongs to no cut view and stands for the other objects an area may catch.
  const AcDbObjectId line = appendToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId a1 = cutAt(view_, definition, 1), a2 = cutAt(view_, definition, 2),
                     a3 = cutAt(view_, definition, 3);
  const AcDbObjectId b1 = cutAt(otherView_, definition, 4), b2 = cutAt(otherView_, definition, 5);
  const AcDbObjectId c1 = cutAt(thirdView, definition, 6);
  // Takes its list by value since KeepMostCommonView changes the array in place; what is left is
  // returned in its order.
  const auto Kept = [](std::vector<AcDbObjectId> in) {
    AcDbObjectIdArray ids;
    for (const AcDbObjectId id : in) ids.append(id);
    KeepMostCommonView(ids);
    return std::vector<AcDbObjectId>(ids.begin(), ids.end());
  };
  using Ids = std::vector<AcDbObjectId>;
  // The survivors keep their input order, and a tie goes to the view of the first cut in the list,
  // not to the view made first. The line is dropped when cuts of a second view are removed, but
  // stays when there is just one view.
  const struct {
    const char* name;
    Ids in;
    Ids out;
  } cases[] = {
      {"three and two: the three", {b1, a1, line, b2, a2, a3}, {a1, a2, a3}},
      {"two and two: the view met first", {b1, a1, b2, a2}, {b1, b2}},
      {"one view: nothing changes, other objects stay", {a1, line, a2}, {a1, line, a2}},
      {"one id", {line}, {line}},
      {"three views, one each: the first", {c1, a1, b1}, {c1}},
  };
  for (const auto& c : cases) EXPECT_EQ(Kept(c.in), c.out) << c.name;
}

TEST_F(AreaPickTest, ACutWithoutAReadableNumberCountsWithNumberZero) {
  const AcDbObjectId definition = addDefinition(9);
  withDefinition(definition, [](MoRcBarDefinition& d) { return d.setItemKeyDirect(L""); });
  const AcDbObjectId cut = cutAt(view_, definition, 2);
  // Starts at -1 so that the 0 below shows that CutCategory has written it.
  int number = -1;
  const int category = CutCategory(cut, &number);
  // The cut keeps its category although its number could not be read, so it is still sorted in.
  EXPECT_GE(category, 1);
  EXPECT_EQ(number, 0);
  // Calling back() on an empty list would be undefined, so the test stops here if no box was
  // shown.
  ASSERT_FALSE(cadhost::win::recordedMessageBoxes().empty());
  EXPECT_NE(cadhost::win::recordedMessageBoxes().back().text.find(L"Could not get item number"), std::wstring::npos);
  const AcDbObjectId line = appendToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  EXPECT_EQ(CutCategory(line, &number), 0);
}

}  // namespace
}  // namespace auto_description_test

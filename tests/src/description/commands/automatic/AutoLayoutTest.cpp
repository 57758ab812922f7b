// The automatic layout on a picked selection: the category table (masks, bubble-only and box
// flags from the bar-drawing settings), a row cut described as a row, row cuts the row
// description does not take described by cell descriptions (one over the bars, the plain masks
// below the minimum, one per bar when bubble-only), nothing to describe
// (5613), and a failed cell scan leaving no description behind.
#include <gtest/gtest.h>

#include "common/status/MessageNumbers.h"
#include "common/units/SettingsAccess.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "db/entities/AcDbLine.h"
#include "description/commands/automatic/AutoLayout.h"
#include "interfaces/AutoDescParams.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "src/description/commands/automatic/AutoDescriptionSupport.h"

namespace auto_description_test {
namespace {

// A test fills AutoDescSelection by hand, lets outline() draw the area around those cuts, runs
// layOut() and reads the result back with made(). The order is fixed, because outline() measures
// the cuts that the selection holds at that moment.
class AutoLayoutTest : public AutoDescriptionDrawing {
 protected:
  void SetUp() override {
    AutoDescriptionDrawing::SetUp();
    // Every mask has its own text, so the first row of a label tells which mask the layout chose.
    SetMasks({L"M1", L"M2", L"M3", L"M4", L"M5"});
    // These are the current settings themselves, not a copy: what a test writes here is what the
    // layout reads.
    barDraw_ = CurrentDataBarDraw();
    ASSERT_NE(barDraw_, nullptr);
    definition_ = addDefinition(21);
  }
  void TearDown() override {
    // The settings outlive the test, so the fields changed here go back to their plain values for
    // the next one.
    barDraw_->barPerpFlag = barDraw_->rowPerpFlag = 0;
    barDraw_->barPerpSingle = barDraw_->rowPerpSingle = false;
    AutoDescriptionDrawing::TearDown();
  }
  // A row cut of `bars` bars, each 30 further right, at `slot`.
  AcDbObjectId rowCutAt(int bars, int slot) {
    const AcDbObjectId cut = addRowCut(view_, addBarRow(definition_, formworkCut_, bars), bars);
    std::vector<AcGeMatrix3d> moves;
    // Four bars stand at 0, 30, 60 and 90. They are moved but not turned, which keeps such a row
    // from being described as a row and sends it to the cell descriptions.
    for (int i = 0; i < bars; ++i) moves.push_back(AcGeMatrix3d::translation(AcGeVector3d(30.0 * i, 0, 0)));
    AcArray<AcGeMatrix3d*> systems;
    // Pointers are taken only once the vector is complete, since growing it would move its
    // elements. The vector must also live until the cut has been given the systems.
    for (AcGeMatrix3d& move : moves) systems.append(&move);
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
    opened->setPositionSystems(systems);
    // Slots are 400 apart, far more than the 90 that four bars span, so rows in neighbouring slots
    // do not overlap.
    opened->setViewTransform(AcGeMatrix3d::translation(AcGeVector3d(400.0 * slot, 0, 0)));
    return cut;
  }
  // A closed polyline 20 around the label points of the selected cuts.
  AcDbObjectId outline() {
    AcDbObjectIdArray cuts;
    AutoDescSelection::instance().collectIds(cuts, {true, true, true, true, true, true});
    // Starts inside out so that the first label point sets both corners; the selection must
    // therefore hold at least one cut. Both corners are kept as members for tests that check where
    // descriptions were placed.
    low_.set(1e9, 1e9, 0);
    high_.set(-1e9, -1e9, 0);
    for (const AcDbObjectId cut : cuts) {
      const CBarCutScout scout(cut);
      AcGePoint3dArray points;
      scout.labelPoints(points, nullptr);
      for (const AcGePoint3d& p : points) {
        low_.set(std::min(low_.x, p.x - 20), std::min(low_.y, p.y - 20), 0);
        high_.set(std::max(high_.x, p.x + 20), std::max(high_.y, p.y + 20), 0);
      }
    }
    auto* polyline = new AcDbPolyline();
    const AcGePoint2d corners[] = {{low_.x, low_.y}, {high_.x, low_.y}, {high_.x, high_.y}, {low_.x, high_.y}};
    for (const AcGePoint2d& corner : corners) polyline->addVertexAt(polyline->numVerts(), corner);
    // Closed by the flag, so the four corners are enough and the first is not repeated.
    polyline->setClosed(Adesk::kTrue);
    return appendToModelSpace(polyline);
  }
  void layOut(AcDbObjectId area, std::int32_t minBars = 3) {
    AutoDescParams params{};
    // Chooses categories 1 to 5. Category 6 stays false from the initialization, and the test of
    // an empty result depends on that.
    params.BarPerp = params.BarPara = params.BarArb = params.RowPerp = params.RowPara = true;
    params.MinBars = minBars;
    PlaceAutoDescriptions(&params, area, nullptr, {}, {}, {}, {}, {});
  }
  struct Made {
    std::wstring firstRow;
    int leaders;
    bool bubbleOnly;
    bool circle;
  };
  // Reads every bar description in the drawing, not just those of the last layout, so a test that
  // lays out repeatedly has to erase them in between.
  std::vector<Made> made() {
    std::vector<Made> out;
    for (const AcDbObjectId id : descriptions()) {
      OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
      wchar_t first[100] = L"";
      wchar_t second[100] = L"";
      description->labelRows(first, 100, second, 100);
      AcArray<Adesk::Int32> indices;
      // One index for each bar with a leader: a description over a row of four gives 4, and one
      // for a single bar gives 1.
      description->leaderBarIndices(indices);
      out.push_back({first, indices.length(), description->isBubbleOnly(), description->isCircleBubble()});
    }
    return out;
  }

  FQDataBarDraw* barDraw_ = nullptr;
  AcDbObjectId definition_;
  AcGePoint3d low_, high_;
};

TEST_F(AutoLayoutTest, EachCategoryTakesItsMasksAndFlags) {
  struct Flags {
    std::int32_t barPerpFlag;
    bool barPerpSingle;
    std::int32_t rowPerpFlag;
    bool rowPerpSingle;
  };
  struct Expected {
    int viewClass;
    bool rowVariant, bubbleOnly, boxBubble;
  };
  // The bar settings act on category 1 and the row settings on category 4; the other categories
  // stay the same in all cases. A flag of 1 gives the box, while 0 and 2 do not, and the single
  // setting alone decides bubble-only.
  const struct {
    Flags flags;
    Expected categories[6];
  } cases[] = {
      {{0, false, 0, false},
       {{1, false, false, false}, {2, false, false, false}, {3, false, false, false}, {4, true, false, false},
        {2, true, false, false}, {0, false, false, false}}},
      {{1, true, 1, true},
       {{1, false, true, true}, {2, false, false, false}, {3, false, false, false}, {4, true, true, true},
        {2, true, false, false}, {0, false, false, false}}},
      {{2, true, 1, false},
       {{1, false, true, false}, {2, false, false, false}, {3, false, false, false}, {4, true, false, true},
        {2, true, false, false}, {0, false, false, false}}},
  };
  for (const auto& c : cases) {
    // Written before AutoDescCategoryOf is called, because the table is worked out from the
    // current settings.
    barDraw_->barPerpFlag = c.flags.barPerpFlag;
    barDraw_->barPerpSingle = c.flags.barPerpSingle;
    barDraw_->rowPerpFlag = c.flags.rowPerpFlag;
    barDraw_->rowPerpSingle = c.flags.rowPerpSingle;
    for (int category = 1; category <= 6; ++category) {
      SCOPED_TRACE(category);
      const AutoDescCategory got = AutoDescCategoryOf(category);
      const Expected& want = c.categories[category - 1];
      EXPECT_EQ(got.maskViewClass, want.viewClass);
      EXPECT_EQ(got.rowVariant, want.rowVariant);
      EXPECT_EQ(got.bubbleOnly, want.bubbleOnly);
      EXPECT_EQ(got.boxBubble, want.boxBubble);
    }
  }
}

// Row cuts that the row description did not take become cell descriptions.
TEST_F(AutoLayoutTest, RowCutsBecomeOneDescriptionOrOnePerBar) {
  // The minimum is 3 bars. Two bars fall below it and get M1 or M2 by category, while three
  // already reach it: category 5 then takes its row mask M5 in one description with 3 leaders.
  // Bubble-only splits the three bars of category 4 into three descriptions with one leader each.
  const struct {
    const char* name;
    int category;
    int bars;
    bool rowPerpSingle;
    std::vector<Made> made;
  } cases[] = {
      {"below the minimum: the plain masks of view class 4", 4, 2, false, {{L"M1", 2, false, true}}},
      {"below the minimum in category 5: those of view class 5", 5, 2, false, {{L"M2", 2, false, true}}},
      {"long enough: the category's row masks", 4, 4, false, {{L"M4", 4, false, true}}},
      {"bubble-only: one per bar", 4, 3, true,
       {{L"M4", 1, true, true}, {L"M4", 1, true, true}, {L"M4", 1, true, true}}},
      {"category 5 is never bubble-only", 5, 3, true, {{L"M5", 3, false, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    barDraw_->rowPerpSingle = c.rowPerpSingle;
    // The fixture clears the selection once per test, not per case, so the row of the case before
    // has to be removed here.
    AutoDescSelection::instance().clear();
    AutoDescSelection::instance().add(c.category, rowCutAt(c.bars, 1), 21);
    const AcDbObjectId area = outline();
    layOut(area);
    EXPECT_TRUE(BoxTexts().empty());
    const std::vector<Made> got = made();
    // Stops on a different count, as the loop below indexes both lists by the same position.
    ASSERT_EQ(got.size(), c.made.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].firstRow, c.made[i].firstRow);
      EXPECT_EQ(got[i].leaders, c.made[i].leaders);
      EXPECT_EQ(got[i].bubbleOnly, c.made[i].bubbleOnly);
    }
    // The next case starts from a drawing without these descriptions.
    for (const AcDbObjectId id : descriptions()) {
      OpenedObject<AcDbEntity> description(id, AcDb::kForWrite);
      description->erase();
    }
  }
}

// A row cut whose bars stand across the view is described as a row: one bar-row dimension,
// registered with the cut, and no cell description, box or message (rows only: no cell scan).
// Which run descriptions the dimension places is its own matter (the row-dimension tests).
TEST_F(AutoLayoutTest, ARowCutSeenAcrossIsDescribedAsARow) {
  const AcDbObjectId cut = rowCutAt(4, 1);
  {
    // Sized in advance so that the pointers collected below stay valid until the cut has taken the
    // systems.
    std::vector<AcGeMatrix3d> systems(4);
    AcArray<AcGeMatrix3d*> pointers;
    for (int i = 0; i < 4; ++i) {
      // Each system is turned so that its local z axis runs along world X, with the bars 150
      // apart. This turn is what sets the row apart from the ones rowCutAt makes.
      systems[static_cast<std::size_t>(i)].setCoordSystem(AcGePoint3d(150.0 * i, 0, 0), AcGeVector3d::kYAxis,
                                                          AcGeVector3d::kZAxis, AcGeVector3d::kXAxis);
      pointers.append(&systems[static_cast<std::size_t>(i)]);
    }
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
    opened->setPositionSystems(pointers);
  }
  AutoDescSelection::instance().add(4, cut, 21);
  // The outline is drawn after the systems were replaced, so that it is measured from the new bar
  // positions.
  layOut(outline());
  EXPECT_TRUE(BoxTexts().empty());
  const std::vector<AcDbObjectId> dimensions = entitiesOf<MoShBarRowDimension>();
  ASSERT_EQ(dimensions.size(), 1u);
  // The dimension may have run descriptions of its own, which are the same type as cell
  // descriptions. Its list is read first, and any description not on it must have come from the
  // cells.
  AcDbObjectIdArray runDescriptions;
  {
    OpenedObject<MoShBarRowDimension> dimension(dimensions[0], AcDb::kForRead);
    ASSERT_TRUE(dimension);
    dimension->descriptionIds(runDescriptions);
  }
  for (const AcDbObjectId id : descriptions()) EXPECT_TRUE(runDescriptions.contains(id)) << "a cell description";
  OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
  ASSERT_TRUE(opened);
  // Guards the next line, which would otherwise use a null list.
  ASSERT_NE(opened->dimensionIds(), nullptr);
  EXPECT_TRUE(opened->dimensionIds()->contains(dimensions[0])) << "the dimension is registered with its cut";
}

TEST_F(AutoLayoutTest, NothingToDescribeShows5613) {
  const AcDbObjectId cut = cutAt(view_, definition_, 1);
  AutoDescSelection::instance().add(6, cut, 21);  // category 6 is not chosen
  layOut(outline());
  // The whole list is compared, so a second box of any kind would fail as well.
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{Message(message::kNothingToDescribe)});
  EXPECT_TRUE(descriptions().empty());
}

TEST_F(AutoLayoutTest, AFailedCellScanLeavesNoDescription) {
  // Two cuts of chosen categories give the layout real work, so the failure comes from the area
  // alone: a line is passed where a polyline is needed.
  AutoDescSelection::instance().add(1, cutAt(view_, definition_, 1), 21);
  AutoDescSelection::instance().add(2, cutAt(view_, addDefinition(22), 2), 22);
  const AcDbObjectId notAnOutline = appendToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  layOut(notAnOutline);
  // Exactly one message for the whole run, and the guard for reading the first entry below.
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find(L"Error in cell creating"), std::wstring::npos);
  EXPECT_TRUE(descriptions().empty());
}

TEST_F(AutoLayoutTest, PlainCutsAreDescribedOncePerCellAroundTheArea) {
  std::vector<AcDbObjectId> cuts;
  // The numbers 30 to 35 differ, so no two cuts can share a description, and the slots 0 to 5
  // spread them over 250.
  for (int i = 0; i < 6; ++i) cuts.push_back(cutAt(view_, addDefinition(30 + i), i));
  // The remainder deals the cuts out as 1, 2, 3, 1, 2, 3, two for each of the plain bar
  // categories.
  for (int i = 0; i < 6; ++i) AutoDescSelection::instance().add(1 + i % 3, cuts[static_cast<std::size_t>(i)], 30 + i);
  const AcDbObjectId area = outline();
  layOut(area);
  EXPECT_TRUE(BoxTexts().empty());
  const std::vector<AcDbObjectId> placed = descriptions();
  ASSERT_EQ(placed.size(), 6u);
  std::vector<AcGePoint3d> places;
  for (const AcDbObjectId id : placed) {
    OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
    const AcGePoint3d at = description->position();
    // Each place is compared with all those before it, which covers every pair once.
    for (const AcGePoint3d& other : places) EXPECT_FALSE(at.isEqualTo(other)) << "two in one cell";
    places.push_back(at);
    // The corners come from outline() and include its margin of 20, so a description has to lie
    // beyond the drawn area and not merely beyond the cuts.
    EXPECT_TRUE(at.x < low_.x || at.x > high_.x || at.y < low_.y || at.y > high_.y) << "outside the area";
  }
  OpenedObject<AcDbEntity> hidden(area, AcDb::kForRead);
  // The layout hides the area but does not erase it: the polyline can still be opened here.
  EXPECT_EQ(hidden->visibility(), AcDb::kInvisible);
}

}  // namespace
}  // namespace auto_description_test

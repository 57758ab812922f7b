// A row fitted to a moved outline line of its owner cut: its shape follows the line as a placed
// bar's does, and its path carries the bars after the reshape, by the move of the shape's box
// centre when the insertion point stayed, onto the moved insertion point otherwise; a row
// seen obliquely is left alone.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RowGeomDrawing.h"
#include "concrete/geometry/MoShLine.h"

namespace rowgeom_test {
namespace {

using RowOutlineFitting = RowGeomDrawing;
using fitting_test::ExpectPoints;

constexpr Acad::ErrorStatus kNothingToFit = static_cast<Acad::ErrorStatus>(20092);

TEST_F(RowOutlineFitting, TheRowFollowsAMovedOutlineLineUnlessSeenObliquely) {
  struct Case {
    const char* name;
    AcGeVector3d view;
    AcGePoint3d oldStart, oldEnd, newStart, newEnd;  // the cut's outline line and where it moved
    std::vector<double> covers;
    Acad::ErrorStatus status;
    AcGePoint3d insertion;                // afterwards
    AcGePoint3d pathStart;                // afterwards
    std::vector<AcGePoint3d> bar1;        // bar 1's vertices afterwards
  };
  const std::vector<AcGePoint3d> asPlaced = {{100, 300, 100}, {100, 30, 100}, {900, 30, 100}, {900, 300, 100}};
  const Case cases[] = {
      {"edge-on, the bottom moved down: the insertion point stays",
       {1, 0, 0}, {0, 0, 0}, {1000, 0, 0}, {0, -20, 0}, {1000, -20, 0}, {0, 0, 30, 0, 0}, Acad::eOk,
       {100, 300, 0}, {100, 290, 0}, {{100, 290, 100}, {100, 0, 100}, {900, 0, 100}, {900, 290, 100}}},
      {"edge-on, the left side moved out: the insertion point moves",
       {1, 0, 0}, {0, 0, 0}, {0, 500, 0}, {-20, 0, 0}, {-20, 500, 0}, {0, 100, 0, 0, 0}, Acad::eOk,
       {80, 300, 0}, {80, 300, 0}, {{80, 300, 100}, {80, 30, 100}, {900, 30, 100}, {900, 300, 100}}},
      {"oblique: nothing", {1, -1, 1}, {0, 0, 0}, {1000, 0, 0}, {0, -20, 0}, {1000, -20, 0}, {0, 0, 30, 0, 0},
       Acad::eOk, {100, 300, 0}, {100, 300, 0}, asPlaced},
      {"the line did not move: the fit's answer", {1, 0, 0}, {0, 0, 0}, {1000, 0, 0}, {0, 0, 0}, {1000, 0, 0},
       {0, 0, 30, 0, 0}, kNothingToFit, {100, 300, 0}, {100, 300, 0}, asPlaced},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    lookAlong(c.view);
    const AcDbObjectId cut = addCut([&](MoRcFormworkCut& opened) {
      opened.appendPrivateEntity(std::make_unique<MoShLine>(c.oldStart, c.oldEnd));
    });
    const AcDbObjectId row = addRow(addShape(1, fitting_test::UShape()), cut, {100, 300, 0}, c.covers);
    {
      OpenedObject<MoRcFormworkCut> owner(cut, AcDb::kForRead);
      OpenedObject<MoRcBarRowReference> opened(row, AcDb::kForWrite);
      ASSERT_TRUE(owner && opened);
      EXPECT_EQ(opened->fitToPaths(*owner, c.newStart, c.newEnd, c.oldStart, c.oldEnd), c.status);
    }
    const AcGePoint3d insertion = insertionOf(row);
    const AcGePoint3d pathStart = pathStartOf(row);
    EXPECT_TRUE(insertion.isEqualTo(c.insertion, AcGeTol(1e-6, 1e-6)));
    EXPECT_TRUE(pathStart.isEqualTo(c.pathStart, AcGeTol(1e-6, 1e-6)));
    ExpectPoints(barPoints(row, 1), c.bar1);
  }
}

}  // namespace
}  // namespace rowgeom_test

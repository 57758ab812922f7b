// A U-shaped bar whose half-circle bend is tilted against the cut plane, lying in the view:
// the drawing re-fits the projected bend as a half circle between the legs, with its middle
// where the projected arc has it (in front of the legs, never moved behind them).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "src/concrete/cuts/endtoend/CutEndToEndSupport.h"

namespace cut_tilted_bend_test {

using cut_end_to_end_test::CutEndToEnd;
using cut_end_to_end_test::Drawing;
using cut_end_to_end_test::NewShape;
using cut_end_to_end_test::ViewSetup;
using cutdraw_test::DrawnPoint;
using Access = BarCutTestAccess;

class TiltedBend : public CutEndToEnd {};

TEST_F(TiltedBend, TheHalfCircleBetweenParallelLegsBulgesForwardInTheView) {
  // Looking down, the zone deep enough for the tilted bar; the model origin (0, 0, -10) lands
  // on (5000, 2000), halved about it.
  const ViewSetup setup{AcGePlane(AcGePoint3d(0, 0, -10), AcGeVector3d::kZAxis),
                        AcGePlane(AcGePoint3d(0, 0, 200), AcGeVector3d::kZAxis),
                        AcGeVector3d::kZAxis,
                        AcGePoint3d(0, 0, -10),
                        AcGeVector3d::kXAxis,
                        AcGeVector3d::kYAxis,
                        AcGePoint3d(5000, 2000, 0),
                        0.5};
  Drawing drawing = makeDrawing(setup);
  // Legs along X at y = 0 and y = 200, joined by a half circle of radius 100 through (1100, 100).
  const AcDbObjectId definitionId =
      fileDefinition(NewShape(1, {{0, 0, 0}, {1000, 0, 0}, {1100, 100, 0}, {1000, 200, 0}, {0, 200, 0}}, {1}));
  ASSERT_FALSE(definitionId.isNull());
  // Its drawing geometry, which the view's plane test reads.
  withDefinition(definitionId, [](MoRcBarDefinition& d) { return d.refreshGeometry(Adesk::kFalse, Adesk::kTrue); });
  placeBar(drawing, definitionId, AcGePoint3d::kOrigin);
  {
    // Tilted by 60 degrees about X: the bar's plane is oblique to the cut plane, and the bar
    // tells the view, which makes its cut.
    OpenedObject<MoRcBarReference> bar(drawing.bar, AcDb::kForWrite);
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->transformBy(AcGeMatrix3d::rotation(M_PI / 3.0, AcGeVector3d::kXAxis)), Acad::eOk);
  }
  const AcDbObjectIdArray cuts = cutsOfView(drawing.view);
  ASSERT_EQ(cuts.length(), 1);
  const std::vector<DrawnPoint> drawn = drawnPointsOf(cuts[0]);
  {
    OpenedObject<MoRcBarCut> cut(cuts[0], AcDb::kForRead);
    EXPECT_EQ(Access::edgeOn(*cut), 0);
    EXPECT_EQ(Access::oblique(*cut), 1);
  }
  // Seen from above the legs lie at y = 0 and y = 200 cos 60 = 100, and the projected arc's
  // middle stays at (1100, 50): the re-fitted half circle of the legs' distance (radius 50)
  // has that middle, so its ends move along the legs to x = 1050. In the view:
  // (5000 + x / 2, 2000 + y / 2).
  const std::vector<DrawnPoint> expected = {
      {"(5000,2000)", 0}, {"(5525,2000)", 1},                                         // first leg
      {"(5525,2000)", 3}, {"(5550,2025)", 4}, {"(5525,2050)", 5},                     // the bend
      {"(5525,2050)", 0}, {"(5000,2050)", 1},                                         // second leg
  };
  EXPECT_EQ(drawn, expected);
}

}  // namespace cut_tilted_bend_test

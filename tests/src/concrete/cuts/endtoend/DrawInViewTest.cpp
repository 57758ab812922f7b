// Cuts that a cut view makes for its bars, recomputed, finished and drawn as a regeneration
// does: where the drawn points land in the view (the view's origin, axes and scale, the
// formwork cut's system), and the snaps and extents taken from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/AcDbExtents.h"
#include "src/concrete/cuts/endtoend/CutEndToEndSupport.h"

namespace cut_draw_in_view_test {

using cut_end_to_end_test::CutEndToEnd;
using cut_end_to_end_test::Drawing;
using cut_end_to_end_test::LookingAlongY;
using cut_end_to_end_test::LookingDown;
using cut_end_to_end_test::ViewSetup;
using cutdraw_test::DrawnPoint;

// Both views put the model system's origin at (5000, 2000) and halve: a model offset (x, y)
// from that origin lands at (5000 + x / 2, 2000 + y / 2). The definition's refresh gives
// the bar a length of 1000.001, so its far end lands at x = 5500.0005 (the drawn list prints
// six digits).
struct ViewCase {
  const char* name;
  ViewSetup setup;
  AcGePoint3d barAt;  // the bar (1000 along X) starts here
  std::vector<DrawnPoint> drawn;
  AcGePoint3d start;  // of the drawn bar in the view
  AcGePoint3d end;
};

std::vector<ViewCase> Cases() {
  return {
      // Lying at z = 0, y = 200: model offset (x, 200).
      {"a bar lying in the view", LookingDown(), AcGePoint3d(0, 200, 0),
       {{"(5000,2100)", 0}, {"(5500,2100)", 1}}, AcGePoint3d(5000, 2100, 0), AcGePoint3d(5500.0005, 2100, 0)},
      // Seen edge-on from the side at z = 300: the model's Z is the view's Y. The default
      // options (wide lines, line mode 1, end mode 1) draw the wide segment and, at the bar's
      // plain ends, ticks.
      {"a bar seen edge-on", LookingAlongY(), AcGePoint3d(0, 0, 300),
       {{"(5000,2150)", 0}, {"(5500,2150)", 1}, {"(5000,2150)", 2}, {"(5500,2150)", 2}},
       AcGePoint3d(5000, 2150, 0), AcGePoint3d(5500.0005, 2150, 0)},
  };
}

class CutDrawInView : public CutEndToEnd {
 protected:
  AcDbObjectId cutFor(const ViewCase& c) {
    Drawing drawing = makeDrawing(c.setup);
    placeBar(drawing, newDefinition(), c.barAt);
    const AcDbObjectId cut = cutMadeByView(drawing);
    EXPECT_FALSE(cut.isNull()) << "the view makes a cut for a bar between its planes";
    return cut;
  }

  static AcGePoint3dArray snap(AcDbObjectId cutId, AcDb::OsnapMode mode, const AcGePoint3d& pick) {
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    EXPECT_TRUE(cut);
    if (cut) {
      EXPECT_EQ(cut->getOsnapPoints(mode, 1, pick, AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity, points, geomIds),
                Acad::eOk);
    }
    return points;
  }
};

TEST_F(CutDrawInView, TheDrawnPointsLandWhereTheViewPutsTheBar) {
  for (const ViewCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = cutFor(c);
    if (cut.isNull()) continue;
    EXPECT_EQ(drawnPointsOf(cut), c.drawn);
  }
}

TEST_F(CutDrawInView, SnapsAndExtentsComeFromTheRecomputedCut) {
  const AcGeTol close(1e-7, 1e-7);
  for (const ViewCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = cutFor(c);
    if (cut.isNull()) continue;
    drawnPointsOf(cut);
    const AcGePoint3d middle = c.start + (c.end - c.start) / 2.0;
    const struct {
      const char* name;
      AcDb::OsnapMode mode;
      AcGePoint3d pick;
      AcGePoint3d expected;
    } snaps[] = {
        {"end near the far end", AcDb::kOsModeEnd, c.end + AcGeVector3d(-40, 3, 0), c.end},
        {"end near the start", AcDb::kOsModeEnd, c.start + AcGeVector3d(40, -3, 0), c.start},
        {"middle", AcDb::kOsModeMid, c.start, middle},
        {"nearest", AcDb::kOsModeNear, c.start + AcGeVector3d(100, 7, 0), c.start + AcGeVector3d(100, 0, 0)},
    };
    for (const auto& s : snaps) {
      SCOPED_TRACE(s.name);
      const AcGePoint3dArray points = snap(cut, s.mode, s.pick);
      ASSERT_EQ(points.length(), 1);
      EXPECT_TRUE(points[0].isEqualTo(s.expected, close)) << points[0].x << "," << points[0].y;
    }
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    AcDbExtents extents;
    ASSERT_EQ(opened->getGeomExtents(extents), Acad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(c.start, close)) << extents.minPoint().x << "," << extents.minPoint().y;
    EXPECT_TRUE(extents.maxPoint().isEqualTo(c.end, close)) << extents.maxPoint().x << "," << extents.maxPoint().y;
  }
}

}  // namespace cut_draw_in_view_test

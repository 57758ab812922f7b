// A bar row's cut point in the view: where the row's first bar, when straight, crosses the cut
// plane between its ends, and how far that lies from the bar's origin in the view.
#include <gtest/gtest.h>

#include <memory>

#include "common/database/OpenedObject.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "support/BarCutTestAccess.h"
#include "support/ConcreteDrawing.h"

namespace cut_point_in_view_test {

using Access = BarCutTestAccess;

// Checks where a cut plane meets the first bar of a row, as cutPointInView and cutPointShiftInView
// report it in view coordinates. SetUp builds a drawing with a straight bar definition, a formwork
// cut and a row whose path runs along Y while its bars run along X. The tests then make a cut of
// that row, or of a single placed bar, with cutOf, and give it a plane and a view matrix. The two
// queries treat a missing crossing differently: the point is left as it was, while the shift is
// set to zero.
class CutPointInViewTest : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    definition_ = addDefinition(1);  // straight, (0, 0, 0) to (1000, 0, 0)
    formworkCut_ = addFormworkCut(addFormwork());
    row_ = addBarRow(definition_, formworkCut_, 3);
    // Bars at every 100 along Y, not turned: the first runs from the origin along X.
    OpenedObject<MoRcBarRowReference> row(row_, AcDb::kForWrite);
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on a
    // row without its path.
    ASSERT_TRUE(row);
    AcGePoint3dArray path;
    path.append(AcGePoint3d(0, 0, 0));
    path.append(AcGePoint3d(0, 1000, 0));
    ASSERT_EQ(row->setPathFromPoints(path, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis), Acad::eOk);
    row->setPlacement(MoRcBarRowReference::kUnturned, AcGePoint3d::kOrigin);
  }

  // Takes a row or a single placed bar as placedBar. The second plane stays at its default, since
  // the cases vary only the cut plane.
  std::unique_ptr<MoRcBarCut> cutOf(AcDbObjectId placedBar, const AcGePlane& cutPlane, const AcGeMatrix3d& view) {
    auto cut = std::make_unique<MoRcBarCut>(definition_, placedBar, formworkCut_, nullptr, cutPlane, AcGePlane(),
                                            AcGeVector3d::kZAxis, AcDbObjectId::kNull);
    // Set directly because the cut is not recomputed here; the view would otherwise not be the one
    // the case asks for.
    Access::viewMatrix(*cut) = view;
    return cut;
  }

  AcDbObjectId definition_;
  AcDbObjectId formworkCut_;
  AcDbObjectId row_;
};

TEST_F(CutPointInViewTest, TheStraightRowBarsCrossingWithTheCutPlane) {
  // The bar's length in drawing units.
  const double l = 1000.0 * UnitsAndInputs().unitFactor();
  // Separates the two answers: the point moves with the view, the shift does not. With the
  // crossing at 0.3 l the point becomes (0.3 l + 10, 20, 0), and subtracting the moved bar origin
  // gives a shift of 0.3 l again.
  const AcGeMatrix3d moved = AcGeMatrix3d::translation(AcGeVector3d(10, 20, 30));
  struct Case {
    const char* name;
    AcGePlane cutPlane;
    AcGeMatrix3d view;
    int answer;
    AcGePoint3d point;
    AcGeVector3d shift;
  };
  // The oblique plane is x + y = 0.5 l, which meets the bar (y = 0) at x = 0.5 l. The planes at
  // 2.0 l and -0.1 l meet only the bar's extension, and the plane y = 5 is parallel to the bar.
  const Case cases[] = {
      {"crossing at 0.3 of the bar", AcGePlane(AcGePoint3d(0.3 * l, 0, 0), AcGeVector3d::kXAxis), AcGeMatrix3d(), 1,
       AcGePoint3d(0.3 * l, 0, 0), AcGeVector3d(0.3 * l, 0, 0)},
      {"in a moved view, z dropped", AcGePlane(AcGePoint3d(0.3 * l, 0, 0), AcGeVector3d::kXAxis), moved, 1,
       AcGePoint3d(0.3 * l + 10, 20, 0), AcGeVector3d(0.3 * l, 0, 0)},
      {"an oblique plane", AcGePlane(AcGePoint3d(0.5 * l, 0, 0), AcGeVector3d(1, 1, 0).normal()), AcGeMatrix3d(), 1,
       AcGePoint3d(0.5 * l, 0, 0), AcGeVector3d(0.5 * l, 0, 0)},
      {"the plane beyond the bar's end", AcGePlane(AcGePoint3d(2.0 * l, 0, 0), AcGeVector3d::kXAxis), AcGeMatrix3d(), 0,
       AcGePoint3d(-1, -1, -1), AcGeVector3d()},
      {"the plane before the bar's start", AcGePlane(AcGePoint3d(-0.1 * l, 0, 0), AcGeVector3d::kXAxis), AcGeMatrix3d(),
       0, AcGePoint3d(-1, -1, -1), AcGeVector3d()},
      {"a plane along the bar", AcGePlane(AcGePoint3d(0, 5, 0), AcGeVector3d::kYAxis), AcGeMatrix3d(), 0,
       AcGePoint3d(-1, -1, -1), AcGeVector3d()},
  };
  for (const Case& c : cases) {
    const auto cut = cutOf(row_, c.cutPlane, c.view);
    // A start value that no crossing here produces, so the cases with answer 0 prove that the
    // point is not written.
    AcGePoint3d point(-1, -1, -1);
    EXPECT_EQ(cut->cutPointInView(point), c.answer) << c.name;
    EXPECT_TRUE(point.isEqualTo(c.point, AcGeTol(1e-6, 1e-6)))
        << c.name << ": " << point.x << ", " << point.y << ", " << point.z;
    // The opposite check to the point above: the nonzero start value proves that the shift is
    // overwritten with zero when there is no crossing.
    AcGeVector3d shift(9, 9, 9);
    cut->cutPointShiftInView(shift);
    EXPECT_TRUE(shift.isEqualTo(c.shift, AcGeTol(1e-6, 1e-6)))
        << c.name << ": " << shift.x << ", " << shift.y << ", " << shift.z;
  }
}

TEST_F(CutPointInViewTest, ACutOfAPlainPlacedBarHasNoRowCutPoint) {
  const AcDbObjectId bar = addPlacedBar(definition_, formworkCut_);
  const auto cut = cutOf(bar, AcGePlane(AcGePoint3d(300, 0, 0), AcGeVector3d::kXAxis), AcGeMatrix3d());
  AcGePoint3d point(-1, -1, -1);
  EXPECT_EQ(cut->cutPointInView(point), 0);
  EXPECT_EQ(point, AcGePoint3d(-1, -1, -1));
  AcGeVector3d shift(9, 9, 9);
  cut->cutPointShiftInView(shift);
  EXPECT_EQ(shift, AcGeVector3d());
}

}  // namespace cut_point_in_view_test

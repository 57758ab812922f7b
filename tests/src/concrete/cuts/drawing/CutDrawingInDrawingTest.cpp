// The bar cut's drawing where it reads other objects: the explode into entities with the
// cut's properties and the bar-row dimensions that keep a cut out of it, the bar definition's
// shape code choosing which bar ends drop their dots, and the cut view giving a single point's
// cross its axes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DrawnList.h"
#include "common/base/BarRowDimensionLinks.h"
#include "concrete/bar/draw/DrawTarget.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "db/entities/AcDbPolyline.h"
#include "rx/AcRxClass.h"
#include "support/ConcreteDrawing.h"

namespace cutdraw_drawing_links_test {

// A bar-row dimension as far as a cut reads it.
class TestRowDimension : public AcDbEntity, public BarRowDimensionLinks {
 public:
  ACRX_DECLARE_MEMBERS(TestRowDimension);
  bool isRow() const override { return row; }
  // Appends to the caller's array, so entries already in it stay, whereas positionFlags below
  // replaces its target's whole content.
  void cutIds(AcDbObjectIdArray& out) const override {
    for (int i = 0; i < cuts.length(); ++i) out.append(cuts[i]);
  }
  void positionFlags(AcArray<Adesk::Int32>& out) const override { out = flags; }
  void setCutIds(AcDbObjectIdArray ids) override { cuts = std::move(ids); }

  bool row = false;
  AcDbObjectIdArray cuts;
  // Runs parallel to cuts: the test appends one flag for each listed cut, so entry i of both
  // arrays belongs together.
  AcArray<Adesk::Int32> flags;
};
// Supplies the static members the declaration promised, gpDesc among them; the run-time class
// itself is registered by the fixture's SetUp.
ACRX_DEFINE_MEMBERS(TestRowDimension);

using Access = BarCutTestAccess;
using cutdraw_test::DisplayList;
using cutdraw_test::DrawnPoint;
using cutdraw_test::DrawnPoints;

// An edge-on cut of one segment (0,0)-(10,0) seen from +Z, drawn width 2, plain bar ends.
void ArrangeSegment(MoRcBarCut& cut, bool wideLines, int lineMode, int endMode) {
  // The projection direction and the plane's normal are both +Z, so the view looks squarely onto
  // the cut plane. The drawn width of 2 set below is why the expected dots have radius 1 and the
  // ticks and cross arms reach 1 to either side.
  Access::projectionDirection(cut) = AcGeVector3d::kZAxis;
  Access::cutPlane(cut) = AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
  Access::drawnWidth(cut) = 2.0;
  Access::edgeOn(cut) = 1;
  Access::wideLines(cut) = wideLines;
  Access::lineMode(cut) = lineMode;
  Access::endMode(cut) = endMode;
  Access::viewVertices(cut).append(Access::NewVertex(AcGePoint3d(0, 0, 0)));
  Access::viewVertices(cut).append(Access::NewVertex(AcGePoint3d(10, 0, 0)));
}

class CutDrawingInDrawingTest : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    // Looking the class up by name first keeps it from being registered twice. The lambda is the
    // factory through which the class makes its instances.
    if (acrxFindClass(L"TestRowDimension") == nullptr) {
      newAcRxClass(L"TestRowDimension", L"AcDbEntity", 23, 0, 1,
                   [] { return static_cast<AcRxObject*>(new TestRowDimension); }, L"TEST_ROW_DIMENSION",
                   L"CutDrawTests");
    }
  }
  void TearDown() override {
    // The base fixture is torn down while the class is still registered, and only then is the
    // descriptor deleted. Clearing gpDesc afterwards leaves no pointer to the deleted descriptor
    // behind, and the next test's SetUp registers the class anew.
    ConcreteDrawing::TearDown();
    if (AcRxClass* cls = acrxFindClass(L"TestRowDimension")) deleteAcRxClass(cls);
    TestRowDimension::gpDesc = nullptr;
  }

  void Draw(MoRcBarCut& cut) {
    DrawTarget target(recording_.worldDraw());
    target.setNoVertexDots(false);
    cut.draw(target, 1);
  }

  cadhost::gi::RecordingDraw recording_;
};

// Each row puts a cut and, if asked, a dimension into model space, links the two in both
// directions and explodes the cut. The rows show that flag 0 or a missing entry holds the cut back
// only for a single-cut dimension; a row dimension with flag 0 still lets it explode.
TEST_F(CutDrawingInDrawingTest, ExplodeMakesEntitiesUnlessASingleCutDimensionHoldsTheCutBack) {
  enum class Listing { kNone, kThisCut, kOtherCut };
  const struct {
    const char* name;
    Listing listing;
    bool row;
    Adesk::Int32 flag;
    int entities;
  } cases[] = {
      {"no dimension", Listing::kNone, false, 0, 1},
      {"a single-cut dimension with flag 1 for the cut", Listing::kThisCut, false, 1, 1},
      {"a single-cut dimension with flag 0 for the cut", Listing::kThisCut, false, 0, 0},
      {"a single-cut dimension that does not list the cut", Listing::kOtherCut, false, 1, 0},
      {"a row dimension with flag 0 for the cut", Listing::kThisCut, true, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* newCut = new MoRcBarCut;
    // Thin lines, line mode 1 and end mode 0 give one bare centre line without end marks, so a cut
    // that is not held back explodes into exactly one polyline.
    ArrangeSegment(*newCut, false, 1, 0);
    Access::barEnds(*newCut)[0].type = Access::barEnds(*newCut)[1].type = 2;
    // The cut goes in first because the dimension needs its id to list it. For kOtherCut the
    // dimension lists the null id instead, so the search for this cut finds nothing.
    const AcDbObjectId cutId = appendToModelSpace(newCut);
    AcDbObjectId dimensionId;
    if (c.listing != Listing::kNone) {
      auto* dimension = new TestRowDimension;
      dimension->row = c.row;
      dimension->cuts.append(c.listing == Listing::kThisCut ? cutId : AcDbObjectId::kNull);
      dimension->flags.append(c.flag);
      dimensionId = appendToModelSpace(dimension);
    }
    {
      // The inner scope closes the cut after writing, before it is opened again for reading. The
      // colour set here differs from a fresh entity's, so finding 3 on the exploded polyline shows
      // that it was copied from the cut.
      OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForWrite);
      ASSERT_TRUE(cut);
      ASSERT_EQ(cut->setColorIndex(3), Acad::eOk);
      if (!dimensionId.isNull()) Access::dimensionIds(*cut).append(dimensionId);
    }

    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
    ASSERT_TRUE(cut);
    AcDbVoidPtrArray entities;
    // Holding the cut back is not an error: explode answers eOk in that case too and leaves the
    // array empty.
    EXPECT_EQ(cut->explode(entities), Acad::eOk);
    ASSERT_EQ(entities.length(), c.entities);
    for (int i = 0; i < entities.length(); ++i) {
      // The array holds raw pointers to entities that are in no database, so the caller owns them;
      // the unique_ptr frees each one, also when an assertion below leaves the test early.
      std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(entities[i]));
      const auto* line = AcDbPolyline::cast(entity.get());
      ASSERT_NE(line, nullptr);
      AcGePoint3d start, end;
      line->getPointAt(0, start);
      line->getPointAt(1, end);
      EXPECT_EQ(start, AcGePoint3d(0, 0, 0));
      EXPECT_EQ(end, AcGePoint3d(10, 0, 0));
      EXPECT_EQ(entity->colorIndex(), 3);
      EXPECT_EQ(entity->layerId(), cut->layerId());
    }
  }
}

TEST_F(CutDrawingInDrawingTest, ShapeCodeAndViewDecideTheMarks) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId view = addCutView(addFormwork());
  {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    // With the filter off, the oblique cut in this view is expected to be drawn like any other.
    opened->setDrawFilterFlag(false);
  }
  const struct {
    const char* name;
    // -1 is a real shape code in these rows, so "no definition" needs a smaller value, and the
    // rows use -2.
    int shapeCode;          // of the cut's definition; no definition when below -1
    bool inView;            // the cut lies in a view (its filter off)
    bool oblique;
    int lineMode;           // 0: one crossing point at (5,5)
    int endMode;
    // The cross of the point (5,5) has arms of half the drawn width, 1, which gives (5,6)-(5,4)
    // and (4,5)-(6,5). Without a view there are no axes to follow: both arms shrink to the point,
    // yet two lines of no length are still drawn and the point is still recorded.
    std::vector<std::string> displayList;
    std::vector<DrawnPoint> drawnPoints;
  } cases[] = {
      {"shape code 0: plain bar ends keep their dots", 0, false, false, 1, 1,
       {"pline from=0 segs=0 width=2", "circle (0,0) r=1 filled", "circle (10,0) r=1 filled"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"shape code -1: plain bar ends get ticks", -1, false, false, 1, 1,
       {"pline from=0 segs=0 width=2", "line (0,1) (0,-1)", "line (10,1) (10,-1)"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"an oblique cut in a view whose filter is off is drawn", 0, true, true, 1, 1,
       {"pline from=0 segs=0 width=2", "circle (0,0) r=1 filled", "circle (10,0) r=1 filled"},
       {{"(0,0)", 0}, {"(10,0)", 1}, {"(0,0)", 2}, {"(10,0)", 2}}},
      {"a single point's cross in a view: arms along the view's Y and X axes", -2, true, false, 0, 2,
       {"line (5,6) (5,4)", "line (4,5) (6,5)"},
       {{"(5,5)", 2}}},
      {"a single point's cross without a view: no arms", -2, false, false, 0, 2,
       {"line (5,5) (5,5)", "line (5,5) (5,5)"},
       {{"(5,5)", 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recording_.clear();
    MoRcBarCut cut;
    ArrangeSegment(cut, true, c.lineMode, c.endMode);
    if (c.lineMode == 0) Access::crossingPoints(cut).append(AcGePoint3d(5, 5, 0));
    if (c.shapeCode >= -1) {
      // All rows share one definition in the drawing, so its shape code is rewritten before the
      // cut that refers to it is drawn. The cut itself stays outside the database and reaches the
      // definition and the view through their ids.
      withDefinition(definition, [&](MoRcBarDefinition& bar) { bar.setShapeCodeDirect(c.shapeCode); });
      Access::definitionId(cut) = definition;
    }
    if (c.inView) Access::viewId(cut) = view;
    Access::oblique(cut) = c.oblique ? 1 : 0;
    Draw(cut);
    EXPECT_EQ(DisplayList(recording_), c.displayList);
    EXPECT_EQ(DrawnPoints(cut), c.drawnPoints);
  }
}

}  // namespace cutdraw_drawing_links_test

// The bar cut's recompute on real objects: a placed bar (or row) of a filed definition owned by
// a formwork cut, a cut view, and a cut made with the full constructor and its planes. The bars
// lie inside the depth zone without crossing a plane, so nothing here depends on where the
// clipping splits a chain.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/BarEnd.h"
#include "concrete/bar/BarVariant.h"
#include "concrete/bar/MoRcBarVertex.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpring.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/RecomputeState.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "support/BarCutTestAccess.h"
#include "support/ConcreteDrawing.h"

namespace cut_recompute_test {

using Access = BarCutTestAccess;
using concrete_test::NewPlacedBar;

constexpr double kPi = 3.14159265358979323846;
// Expected points are worked out here with the unit factor and square roots, so they are compared
// within 1e-7 in place of bit for bit.
const AcGeTol kClose(1e-7, 1e-7);

double Degrees(double degrees) { return degrees * kPi / 180.0; }

// Chooses the definition class that NewShape builds. The same points can then be run through a
// plain and a spatial bar, which the recompute classifies differently.
enum class Kind { kPlain, kSpatial };

// A definition of diameter `diameter` through the points, each vertex with bend radius
// `bendRadius`, position number `number`; not filed.
MoRcBarDefinition* NewShape(int number, const std::vector<AcGePoint3d>& points, double bendRadius = 0.0,
                            Kind kind = Kind::kPlain, double diameter = 10.0) {
  // The vertex constructor takes the bend as a diameter, hence the doubling: a radius of 50 goes
  // in as 100. With the default of 0 the corners stay sharp and the placed chain keeps one point
  // per vertex.
  MoRcBarVertexArray vertices;
  for (const AcGePoint3d& point : points) {
    vertices.append(
        new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0, Adesk::kFalse, Adesk::kFalse, 2.0 * bendRadius, 0.0));
  }
  const BarEnd plainEnd;
  // The key must outlive the constructor calls below, because they receive a pointer into this
  // string.
  const std::wstring key = std::to_wstring(number);
  // The spatial constructor has no parameter for an extra point, while the plain one below gets
  // the origin for it, which fixes the plane of a straight plain bar.
  if (kind == Kind::kSpatial) {
    return new MoRcBarDefinitionSpatial(&vertices, AcGeMatrix3d::kIdentity, AcGeVector3d(), AcGeVector3d(), &plainEnd,
                                        &plainEnd, 0.0, 0.0, diameter, L"10 505,S220", 0.001, 5.0, 5.0, key.c_str(), 0,
                                        AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"L;1", 4.0, 7.0);
  }
  // An empty point list is passed as a null vertex array, which makes a definition without
  // vertices for the test of that refusal.
  return new concrete_test::TestBarDefinition(
      points.empty() ? nullptr : &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(),
      AcGeVector3d(), &plainEnd, &plainEnd, 0.0, 0.0, diameter, L"10 505,S220", 0.001, 5.0, 5.0, key.c_str(), 0,
      AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"L;1", 4.0, 7.0);
}

// A cut plane through `origin` with the normal, the depth plane 200 behind it, the view
// looking along the normal.
struct Cutting {
  // The defaults give the cut plane z = 0 seen along +Z. With the depth of 200 used by addCut, the
  // zone runs from z = 0 down to z = -200.
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  AcGePoint3d origin = AcGePoint3d::kOrigin;
};

// Sets up one formwork with its cut and a cut view, then offers steps to place a bar, cut it and
// recompute the cut. The formwork cut and view are shared by all cuts within one test, so a case
// that changes their state affects the cases after it.
class CutRecomputeTest : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    // The order matters: the formwork cut needs its formwork, and setting the axes opens the
    // formwork cut that must already be in the drawing.
    formwork_ = addFormwork();
    formworkCut_ = addFormworkCut(formwork_);
    setFormworkAxes(AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
    view_ = addCutView(formwork_);
  }

  void setFormworkAxes(const AcGeVector3d& x, const AcGeVector3d& y) {
    // A failed ASSERT here leaves just this helper, not the calling test, which then goes on with
    // the old axes. The third axis is derived as X x Y, so X with Z as the second axis gives -Y.
    OpenedObject<MoRcFormworkCut> cut(formworkCut_, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    cut->setCoordinateSystem(AcGePoint3d::kOrigin, x, y, x.crossProduct(y));
  }

  // A cut of `placedBar` (its definition and owner as given) in the view; the bar placed by
  // `barSystem` (by default 100 behind the cut plane z = 0, inside the depth zone).
  AcDbObjectId addCut(AcDbObjectId placedBar, AcDbObjectId definition, AcDbObjectId owner,
                      const AcGeMatrix3d& barSystem = AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, -100.0)),
                      const Cutting& cutting = Cutting(), bool inView = true, int lineMode = 1) {
    // Normalising first makes the factor 200 below a true distance. A normal of (0, 0, 2) would
    // otherwise put the depth plane 400 behind the cut plane.
    const AcGeVector3d normal = cutting.normal.normal();
    auto* cut = new MoRcBarCut(definition, placedBar, owner, &barSystem, AcGePlane(cutting.origin, normal),
                               AcGePlane(cutting.origin - 200.0 * normal, normal), normal, AcDbObjectId::kNull);
    // Without the view the recompute can't reach a formwork cut through it, which the test of the
    // sources needs to try the other ways one at a time.
    if (inView) cut->setCutViewId(view_);
    Access::lineMode(*cut) = lineMode;
    return appendToModelSpace(cut);
  }

  // A placed bar of the definition in the formwork cut and a cut of it.
  AcDbObjectId cutOf(AcDbObjectId definition,
                     const AcGeMatrix3d& barSystem = AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, -100.0)),
                     const Cutting& cutting = Cutting()) {
    // The placed bar and its cut get the same owner, so the recompute finds the formwork cut
    // without the caller handing one over.
    const AcDbObjectId bar = addPlacedBar(definition, formworkCut_);
    return addCut(bar, definition, formworkCut_, barSystem, cutting);
  }

  // Opens the cut for the length of this call, so tests reopen it afterwards to read the result.
  // EXPECT is used because a function that returns a value can't hold an ASSERT; if the open
  // fails, its status is returned in place of the recompute's.
  static Acad::ErrorStatus recompute(AcDbObjectId cut, int index = -1, MoRcFormworkCut* formworkCut = nullptr) {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
    EXPECT_TRUE(opened) << "the cut does not open: " << opened.status();
    return opened ? opened->recompute(index, formworkCut) : opened.status();
  }

  // Definitions are given in their own units and the placed chain in drawing units. Expected
  // coordinates are multiplied by this factor, so the tests hold whatever the current setting is.
  static double factor() { return UnitsAndInputs().unitFactor(); }

  AcDbObjectId formwork_;
  AcDbObjectId formworkCut_;
  AcDbObjectId view_;
};

// ---- where the formwork cut comes from ----

TEST_F(CutRecomputeTest, FormworkCutFromTheCallerTheViewTheOwnerOrTheBarElse16) {
  const AcDbObjectId definition = addDefinition(1);
  struct Case {
    std::string name;
    bool barOwned;
    bool cutOwned;
    bool inView;
    // Both 1 and 2 open the formwork cut; they differ in whether it goes in as an argument or is
    // set on the view.
    int source;  // 0 none, 1 given, 2 the view's current formwork cut
    Acad::ErrorStatus status;
  };
  // Each row leaves one way open to the formwork cut, except the first, which leaves none. In the
  // row for the cut's owner the cut is in the view, but the view has no current formwork cut, so
  // the search has to go on to the owner.
  const std::vector<Case> cases = {
      {"nothing to find", false, false, false, 0, static_cast<Acad::ErrorStatus>(16)},
      {"no view, no owners: given", false, false, false, 1, Acad::eOk},
      {"the view's current formwork cut", false, false, true, 2, Acad::eOk},
      {"the cut's owner", false, true, true, 0, Acad::eOk},
      {"the placed bar's owner", true, false, false, 0, Acad::eOk},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const AcDbObjectId owner = test.barOwned ? formworkCut_ : AcDbObjectId::kNull;
    const AcDbObjectId bar = appendToModelSpace(NewPlacedBar(definition, owner));
    const AcDbObjectId cut = addCut(bar, definition, test.cutOwned ? formworkCut_ : AcDbObjectId::kNull,
                                    AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, -100.0)), Cutting(), test.inView);
    // Declared outside the branches because the object must stay open during the recompute: the
    // caller's argument and the view's current formwork cut are both plain pointers to it.
    OpenedObject<MoRcFormworkCut> given;
    if (test.source != 0) {
      ASSERT_EQ(given.open(formworkCut_, AcDb::kForRead), Acad::eOk);
    }
    // The inner block closes the view again before the recompute, which may need to open it
    // itself.
    if (test.source == 2) {
      OpenedObject<MoRcCutView> view(view_, AcDb::kForWrite);
      view->setCurrentFormworkCut(given.get());
    }
    EXPECT_EQ(recompute(cut, -1, test.source == 1 ? given.get() : nullptr), test.status);
    // The view is shared by all cases and would otherwise keep a pointer to an object that is
    // closed just below. It would also give the next case, which expects the cut's owner to be
    // used, a formwork cut from the view.
    if (test.source == 2) {
      OpenedObject<MoRcCutView> view(view_, AcDb::kForWrite);
      view->setCurrentFormworkCut(nullptr);
    }
    given.close();

    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    // A run that finds no formwork cut is counted as well, though it leaves both chains empty and
    // the diameter at 0.
    EXPECT_EQ(opened->recomputeRuns(), 1);
    const bool done = test.status == Acad::eOk;
    EXPECT_EQ(opened->modelVertexArray()->length(), done ? 2 : 0);
    EXPECT_EQ(opened->vertexArray()->length(), done ? 2 : 0);
    EXPECT_EQ(opened->barDiameter(), done ? 10.0 : 0.0);
    // A cut without an owner takes the placed bar's.
    EXPECT_EQ(opened->formworkCutId(), test.cutOwned || test.barOwned ? formworkCut_ : AcDbObjectId::kNull);
  }
}

// ---- definitions and rows ----

TEST_F(CutRecomputeTest, ErasedDefinitionIsTakenAgainFromThePlacedBar) {
  // The two definitions differ in diameter, 10 against 16, so the diameter read at the end tells
  // which one the recompute used.
  const AcDbObjectId erased = addDefinition(1, 10.0);
  const AcDbObjectId current = addDefinition(2, 16.0);
  const AcDbObjectId bar = addPlacedBar(current, formworkCut_);
  const AcDbObjectId cut = addCut(bar, erased, formworkCut_);
  {
    // The block closes the erased definition before the recompute looks for it.
    OpenedObject<MoRcBarDefinition> definition(erased, AcDb::kForWrite);
    ASSERT_EQ(definition->erase(), Acad::eOk);
  }
  ASSERT_EQ(recompute(cut), Acad::eOk);
  OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
  // The replacement is stored in the cut too, not just used for this one run.
  EXPECT_EQ(Access::definitionId(*opened.get()), current);
  EXPECT_EQ(opened->barDiameter(), 16.0);
}

TEST_F(CutRecomputeTest, PositionIndexOfAPlainBarIsIgnored) {
  // The bend radius is 0, so the three vertices remain three points and the last one can be
  // checked by index.
  const AcDbObjectId cut = cutOf(fileDefinition(NewShape(3, {{0, 0, 0}, {600, 0, 0}, {600, 400, 0}})));
  ASSERT_EQ(recompute(cut, 2), Acad::eOk);
  OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
  ASSERT_EQ(opened->modelVertexArray()->length(), 3);
  const AcGePoint3d end = opened->modelVertexArray()->at(2)->secondPoint;
  // The bar is placed at z = -100, yet z = 0 is expected, because the working points of the placed
  // chain are projected onto the cut plane.
  EXPECT_TRUE(end.isEqualTo(AcGePoint3d(600.0 * factor(), 400.0 * factor(), 0.0), kClose)) << end.x << " " << end.y;
}

TEST_F(CutRecomputeTest, RowPositionTakesTheRowsShapeAndRefusesAnotherPointCount) {
  const AcDbObjectId definition = fileDefinition(NewShape(3, {{0, 0, 0}, {600, 0, 0}, {600, 400, 0}}));
  // Three positions, each with variant number 0. The number has no effect until the definition is
  // marked variable further down.
  const AcDbObjectId row = addBarRow(definition, formworkCut_, 3, {0, 0, 0});
  const AcDbObjectId cut = addCut(row, definition, formworkCut_);
  // A fixed-length definition: every position has the definition's points.
  ASSERT_EQ(recompute(cut, 1), Acad::eOk);
  {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    ASSERT_EQ(opened->modelVertexArray()->length(), 3);
    EXPECT_TRUE(opened->modelVertexArray()->at(2)->secondPoint.isEqualTo(
        AcGePoint3d(600.0 * factor(), 400.0 * factor(), 0.0), kClose));
  }
  // Marked variable without variants: the position's variant has no points at all.
  withDefinition(definition, [](MoRcBarDefinition& opened) { opened.setVariable(); });
  EXPECT_EQ(recompute(cut, 1), status::kRefusedOrUnavailable);
  // The refused run is counted, but both chains still hold the three points of the first run: the
  // point count is checked before anything in the chain is replaced.
  OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
  EXPECT_EQ(opened->recomputeRuns(), 2);
  ASSERT_EQ(opened->modelVertexArray()->length(), 3);
  ASSERT_EQ(opened->vertexArray()->length(), 3);
  EXPECT_TRUE(opened->modelVertexArray()->at(2)->secondPoint.isEqualTo(
      AcGePoint3d(600.0 * factor(), 400.0 * factor(), 0.0), kClose));
}

TEST_F(CutRecomputeTest, RowPositionOfAVariableDefinitionTakesItsVariant) {
  const AcDbObjectId definition = fileDefinition(NewShape(3, {{0, 0, 0}, {600, 0, 0}, {600, 400, 0}}));
  withDefinition(definition, [](MoRcBarDefinition& opened) {
    BarVariantList variants;
    variants.push_back(std::make_unique<BarVariant>());
    // The offsets are added to the definition's vertices one by one, so there must be as many as
    // there are vertices. Only the last vertex moves here: (600, 400) plus (0, 200) gives (600,
    // 600).
    for (const AcGeVector3d& offset : {AcGeVector3d(), AcGeVector3d(), AcGeVector3d(0.0, 200.0, 0.0)}) {
      variants.back()->vectors.append(offset);
    }
    opened.setVariants(&variants);
    opened.setVariable();
  });
  // The list gives the variant number for each position: -1 means none, 0 is the one variant filed
  // above, and 7 lies beyond the list.
  const AcDbObjectId row = addBarRow(definition, formworkCut_, 3, {-1, 0, 7});
  const AcDbObjectId cut = addCut(row, definition, formworkCut_);
  struct Case {
    int position;
    Acad::ErrorStatus status;
    double lastY;  // of the chain's last working point, definition units
  };
  // The order of the rows counts, since they all recompute the same cut: the 600 expected after
  // the refusal of position 2 is what position 1 left in the chain.
  const std::vector<Case> cases = {
      {0, Acad::eOk, 400.0},                  // no variant: the definition's points
      {1, Acad::eOk, 600.0},                  // variant 0
      {2, status::kRefusedOrUnavailable, 600.0},  // variant 7 does not exist: the chain stays
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.position);
    EXPECT_EQ(recompute(cut, test.position), test.status);
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    ASSERT_EQ(opened->modelVertexArray()->length(), 3);
    const AcGePoint3d last = opened->modelVertexArray()->at(2)->secondPoint;
    EXPECT_TRUE(last.isEqualTo(AcGePoint3d(600.0 * factor(), test.lastY * factor(), 0.0), kClose))
        << last.x << " " << last.y;
  }
}

TEST_F(CutRecomputeTest, DefinitionWithoutVerticesAnswers3) {
  // A cut of an ordinary definition recomputes first, which shows that the refusal below comes
  // from the missing vertices and not from the setup.
  const AcDbObjectId good = cutOf(addDefinition(1));
  ASSERT_EQ(recompute(good), Acad::eOk);
  // Preset to the opposite of the expected value, so that false at the end proves the recompute
  // wrote the flag even though it failed.
  SetLastRecomputeSpatial(true);
  // The diameter of 12 differs from the usual 10. Reading it back shows that the diameter is
  // stored before the missing vertices end the run.
  const AcDbObjectId empty = fileDefinition(NewShape(4, {}, 0.0, Kind::kPlain, 12.0));
  ASSERT_FALSE(empty.isNull());
  const AcDbObjectId cut = cutOf(empty);
  EXPECT_EQ(recompute(cut), Acad::eInvalidInput);
  OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
  EXPECT_EQ(opened->modelVertexArray()->length(), 0);
  EXPECT_EQ(opened->barDiameter(), 12.0);
  EXPECT_FALSE(LastRecomputeSpatial());
}

// ---- the bar against the cut: edgeOn and oblique ----

struct ClassifyCase {
  std::string name;
  std::vector<AcGePoint3d> shape;
  Kind kind;
  double tiltDegrees;  // about X
  AcGeVector3d cutNormal;
  // Together with X this fixes the normal of the formwork cut's plane: Y gives +Z, and Z gives -Y.
  // It matters for bars whose own points don't define a plane.
  AcGeVector3d formworkY;  // the formwork cut's Y axis (X stays)
  int edgeOn;
  int oblique;
};

// edgeOn is expected where the bar's plane stands at right angles to the cut plane, oblique where
// it is neither parallel nor upright. The tilts enclose the limits from both sides: 1 degree still
// counts as parallel and 3 doesn't, 87 is oblique and 89 no longer is. A bent spatial bar has no
// single plane and gets neither mark, but a straight one along the cut normal is still edge on.
TEST_F(CutRecomputeTest, BarPlaneAgainstTheCutPlane) {
  const std::vector<AcGePoint3d> straight = {{0, 0, 0}, {1000, 0, 0}};
  const std::vector<AcGePoint3d> inLine = {{0, 0, 0}, {500, 0, 0}, {1000, 0, 0}};
  const std::vector<AcGePoint3d> bent = {{0, 0, 0}, {1000, 0, 0}, {1000, 800, 0}};
  const AcGeVector3d x = AcGeVector3d::kXAxis;
  const AcGeVector3d y = AcGeVector3d::kYAxis;
  const AcGeVector3d z = AcGeVector3d::kZAxis;
  const std::vector<ClassifyCase> cases = {
      {"straight bar along the cut normal", straight, Kind::kPlain, 0.0, x, y, 1, 0},
      {"straight bar in a plane parallel to the cut", straight, Kind::kPlain, 0.0, z, y, 0, 0},
      {"three vertices in line take the formwork cut's plane", inLine, Kind::kPlain, 0.0, z, z, 1, 0},
      {"two vertices take the bar's Z axis", straight, Kind::kPlain, 0.0, z, z, 0, 0},
      {"bent bar tilted by 1 degree", bent, Kind::kPlain, 1.0, z, y, 0, 0},
      {"bent bar tilted by 3 degrees", bent, Kind::kPlain, 3.0, z, y, 0, 1},
      {"bent bar tilted by 87 degrees", bent, Kind::kPlain, 87.0, z, y, 0, 1},
      {"bent bar tilted by 89 degrees", bent, Kind::kPlain, 89.0, z, y, 0, 0},
      {"bent bar standing in the cut", bent, Kind::kPlain, 90.0, z, y, 1, 0},
      {"spatial bar tilted by 3 degrees", bent, Kind::kSpatial, 3.0, z, y, 0, 0},
      {"spatial bar standing in the cut", bent, Kind::kSpatial, 90.0, z, y, 0, 0},
      {"straight spatial bar along the cut normal", straight, Kind::kSpatial, 0.0, x, y, 1, 0},
  };
  int number = 10;
  for (const ClassifyCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Set for each case anew, because the axes stay in the shared formwork cut from one case to
    // the next.
    setFormworkAxes(AcGeVector3d::kXAxis, test.formworkY);
    // Counting up gives each filed definition its own position number.
    const AcDbObjectId definition = fileDefinition(NewShape(number++, test.shape, 0.0, test.kind));
    // The right factor acts first: the bar is tilted about X through its own origin and then moved
    // 100 behind the cut plane. In the other order the tilt would swing the offset as well.
    const AcGeMatrix3d barSystem = AcGeMatrix3d::translation(-100.0 * test.cutNormal) *
                                   AcGeMatrix3d::rotation(Degrees(test.tiltDegrees), AcGeVector3d::kXAxis);
    Cutting cutting;
    cutting.normal = test.cutNormal;
    const AcDbObjectId cut = cutOf(definition, barSystem, cutting);
    // Starts from the wrong value for this kind of bar, so a recompute that didn't write the flag
    // would fail the check below.
    SetLastRecomputeSpatial(test.kind != Kind::kSpatial);
    ASSERT_EQ(recompute(cut), Acad::eOk);
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    EXPECT_EQ(Access::edgeOn(*opened.get()), test.edgeOn);
    EXPECT_EQ(Access::oblique(*opened.get()), test.oblique);
    EXPECT_EQ(LastRecomputeSpatial(), test.kind == Kind::kSpatial);
    EXPECT_EQ(Access::unitFactor(*opened.get()), factor());
  }
}

TEST_F(CutRecomputeTest, SpringIsNeverOblique) {
  AcGeDoubleArray pitches;
  AcGeDoubleArray heights;
  for (double value : {50.0, 100.0}) pitches.append(value);
  for (double value : {25.0, 100.0}) heights.append(value);
  auto* spring = new MoRcBarDefinitionSpring(
      &pitches, &heights, AcGeMatrix3d::kIdentity, 200.0, 0, AcGeVector3d(), AcGeVector3d(), 0.0, nullptr, nullptr, 0.0,
      0.0, 10.0, L"10 505,S220", 0.0, 0.0, 0.0, L"20", 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"S;1", 4.0, 7.0);
  // Generates the vertices from the pitches and heights; the loop below reads them to build the
  // twin.
  spring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  // A plain bar through the spring's own vertices is oblique to this cut.
  std::vector<AcGePoint3d> points;
  for (int i = 0; i < spring->vertexCount(); ++i) points.push_back(spring->vertices()->at(i)->secondPoint);
  ASSERT_GE(points.size(), 3u);
  const AcDbObjectId springId = fileDefinition(spring);
  const AcDbObjectId twin = fileDefinition(NewShape(21, points));
  // A tilt of 30 degrees is far from both parallel and upright, so a flat bar's plane would
  // clearly count as oblique.
  const AcGeMatrix3d barSystem = AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, -100.0)) *
                                 AcGeMatrix3d::rotation(Degrees(30.0), AcGeVector3d(1.0, 1.0, 0.0));
  const AcDbObjectId springCut = cutOf(springId, barSystem);
  const AcDbObjectId twinCut = cutOf(twin, barSystem);
  ASSERT_EQ(recompute(twinCut), Acad::eOk);
  ASSERT_EQ(recompute(springCut), Acad::eOk);
  OpenedObject<MoRcBarCut> plain(twinCut, AcDb::kForRead);
  OpenedObject<MoRcBarCut> coiled(springCut, AcDb::kForRead);
  // The twin has the same points and placement, so its 1 proves that the spring's 0 comes from the
  // kind of definition and not from the geometry.
  EXPECT_EQ(Access::oblique(*plain.get()), 1);
  EXPECT_EQ(Access::oblique(*coiled.get()), 0);
}

// ---- bend arcs in the placed chain ----

TEST_F(CutRecomputeTest, CornerWithABendRadiusBecomesAnArcInThePlacedChain) {
  const double r = 50.0;
  const AcDbObjectId cut = cutOf(fileDefinition(NewShape(3, {{0, 0, 0}, {1000, 0, 0}, {1000, 800, 0}}, r)));
  ASSERT_EQ(recompute(cut), Acad::eOk);
  OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
  const MoRcBarVertexArray& chain = *opened->modelVertexArray();
  ASSERT_EQ(chain.length(), 5);
  const double f = factor();
  // The x and y distance of the arc's middle from the corner: it lies r(sqrt 2 - 1) = 20.71 away
  // on the bisector, so q = 14.64 along each leg. The middle is therefore at (985.36, 14.64)
  // before scaling.
  const double q = r * (std::sqrt(2.0) - 1.0) / std::sqrt(2.0);
  // Placed in drawing units, projected onto the cut plane z = 0.
  const std::vector<AcGePoint3d> expected = {{0.0, 0.0, 0.0},
                                             {(1000.0 - r) * f, 0.0, 0.0},
                                             {(1000.0 - q) * f, q * f, 0.0},
                                             {1000.0 * f, r * f, 0.0},
                                             {1000.0 * f, 800.0 * f, 0.0}};
  // The corner vertex is replaced by three points, touching point, middle and touching point, so 3
  // vertices become 5. Only the first of the three carries the arc start mark.
  for (int i = 0; i < 5; ++i) {
    const AcGePoint3d& point = chain.at(i)->secondPoint;
    EXPECT_TRUE(point.isEqualTo(expected[i], kClose)) << i << ": " << point.x << " " << point.y << " " << point.z;
    EXPECT_EQ(chain.at(i)->arcStart != 0, i == 1) << i;
  }
  // The drawn chain is a copy of it.
  ASSERT_EQ(opened->vertexArray()->length(), 5);
  EXPECT_EQ(opened->vertexArray()->at(2)->secondPoint, chain.at(2)->secondPoint);
}

// A ring whose generated vertices all carry a bend radius, as a plain bar's corners do.
class RingWithRadii : public MoRcBarDefinitionRing {
 public:
  using MoRcBarDefinitionRing::MoRcBarDefinitionRing;
  static constexpr double kRadius = 5.0;
  // The radii are set after the base class has generated the vertices, and again at each refresh,
  // so regenerating the ring doesn't lose them. The base's status is passed on unchanged, and a
  // ring left without vertices is skipped.
  Acad::ErrorStatus refreshGeometry(Adesk::Boolean checkLength, Adesk::Boolean keepEnds) override {
    const Acad::ErrorStatus status = MoRcBarDefinitionRing::refreshGeometry(checkLength, keepEnds);
    for (int i = 0; vertices_ != nullptr && i < vertices_->length(); ++i) vertices_->at(i)->halfBend = kRadius;
    return status;
  }
};

TEST_F(CutRecomputeTest, RingGetsNoBendArcs) {
  const BarEnd plainEnd;
  auto* ring = new RingWithRadii(600.0, AcGeMatrix3d::kIdentity, 0.0, Degrees(270.0), 1, 0, &plainEnd, &plainEnd, 2.5,
                                 1.5, AcGeVector3d(), AcGeVector3d(), 0.0, 0.0, 10.0, L"10 505,S220", 0.0, 0.0, 0.0,
                                 L"30", 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"R;1", 4.0, 7.0);
  // The vertices must exist before their points and count are read for the twin.
  ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  std::vector<AcGePoint3d> points;
  for (int i = 0; i < ring->vertexCount(); ++i) points.push_back(ring->vertices()->at(i)->secondPoint);
  const int vertexCount = ring->vertexCount();
  ASSERT_GE(vertexCount, 3);
  const AcDbObjectId ringCut = cutOf(fileDefinition(ring));
  // The same vertices with the same radii as a plain bar get arcs.
  const AcDbObjectId twinCut = cutOf(fileDefinition(NewShape(31, points, RingWithRadii::kRadius)));
  ASSERT_EQ(recompute(ringCut), Acad::eOk);
  ASSERT_EQ(recompute(twinCut), Acad::eOk);
  OpenedObject<MoRcBarCut> opened(ringCut, AcDb::kForRead);
  OpenedObject<MoRcBarCut> twin(twinCut, AcDb::kForRead);
  // An unchanged count means no corner was replaced by an arc, although the radii would allow it:
  // the twin's chain grows with the same points and radii.
  EXPECT_EQ(opened->modelVertexArray()->length(), vertexCount);
  EXPECT_GT(twin->modelVertexArray()->length(), vertexCount);
}

// ---- end flags ----

TEST_F(CutRecomputeTest, ClosedChainKeepsBothEndFlags) {
  const AcDbObjectId cut =
      cutOf(fileDefinition(NewShape(3, {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}, {0, 0, 0}})));
  {
    // Both flags are cleared first, so finding them set afterwards shows that the recompute sets
    // them itself for a chain whose last point equals its first.
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
    Access::endFlags(*opened.get())[0] = false;
    Access::endFlags(*opened.get())[1] = false;
  }
  ASSERT_EQ(recompute(cut), Acad::eOk);
  OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
  EXPECT_TRUE(Access::endFlags(*opened.get())[0]);
  EXPECT_TRUE(Access::endFlags(*opened.get())[1]);
  // With the chain closed, both ends lie at the same place, so the second pair of end points
  // repeats the first.
  EXPECT_EQ(opened->endPoint(2), opened->endPoint(0));
  EXPECT_EQ(opened->endPoint(3), opened->endPoint(1));
}

// ---- a result that is not finite ----

// What a recompute stores, to compare.
struct Derived {
  std::vector<AcGePoint3d> model;
  std::vector<AcGePoint3d> view;
  std::vector<AcGePoint3d> crossings;
  std::vector<AcGePoint3d> ends;
  double diameter = 0.0;
  double unitFactor = 0.0;
  Adesk::Int32 edgeOn = 0;
  Adesk::UInt8 oblique = 0;
  bool endPointsValid = false;

  static std::vector<AcGePoint3d> PointsOf(const MoRcBarVertexArray& chain) {
    std::vector<AcGePoint3d> points;
    for (int i = 0; i < chain.length(); ++i) points.push_back(chain.at(i)->secondPoint);
    return points;
  }

  // Copies the values out, so the object stays as a record while the cut is recomputed again. The
  // reference isn't const because the accessors hand out references into the cut. The matrices are
  // left out on purpose: the test alters one between two records that must compare equal.
  explicit Derived(MoRcBarCut& cut)
      : model(PointsOf(Access::modelVertices(cut))),
        view(PointsOf(Access::viewVertices(cut))),
        diameter(cut.barDiameter()),
        unitFactor(Access::unitFactor(cut)),
        edgeOn(Access::edgeOn(cut)),
        oblique(Access::oblique(cut)),
        endPointsValid(Access::endPointsValid(cut)) {
    for (int i = 0; i < Access::crossingPoints(cut).length(); ++i) crossings.push_back(Access::crossingPoints(cut)[i]);
    for (int i = 0; i < 4; ++i) ends.push_back(cut.endPoint(i));
  }

  // Compares member by member, the vectors with their lengths too, so a member added later joins
  // the comparison by itself. The plain doubles must match exactly, and a NaN in one of them makes
  // the records unequal.
  bool operator==(const Derived&) const = default;
};

// A placement, view placement or scaling holding entries too large to be multiplied (finite
// themselves, as a damaged file holds them) gives a result that is not finite, in the model or
// once the finish step brings it into the view: the recompute answers 3 and stores nothing of
// it, so that the record every write recomputes holds what the cut held; the sound matrix put
// back, the cut recomputes as before.
TEST_F(CutRecomputeTest, AResultThatIsNotFiniteLeavesTheCutAsItHeldIt) {
  // Finite, but close to the limit of a double, about 1.8e308. Set both as a factor and as the
  // offset of a row, it gives -1.5e308 * y - 1.5e308, which for y = 1 is already -3e308 and
  // overflows to minus infinity. Equal signs keep the two terms from cancelling out.
  constexpr double kHuge = -1.5e308;
  using MatrixOf = AcGeMatrix3d& (*)(MoRcBarCut&);
  struct Case {
    std::string name;
    MatrixOf matrix;
    int row;
    int column;
  };
  const std::vector<Case> cases = {
      {"the bar's placement", &Access::barMatrix, 2, 1},    // z from y: infinite in the model
      {"the view's placement", &Access::viewMatrix, 2, 1},  // finite in the model, not in the view
      {"the view's scaling", &Access::scaleMatrix, 1, 0},   // the drawn width
  };
  // Bends give arcs, the legs cross the cut plane.
  const AcDbObjectId definition =
      fileDefinition(NewShape(5, {{0, 0, -300}, {600, 0, -300}, {600, 400, 300}}, /*bendRadius=*/40.0));
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const AcDbObjectId cut = cutOf(definition, AcGeMatrix3d::kIdentity);
    // The cut stays open for write through the whole case, so recompute is called on the object
    // directly instead of through the fixture's helper, which would open it a second time.
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->recompute(-1, nullptr), Acad::eOk);
    // Brings the result into the view, so the record below must be taken after this step to
    // include what it derives.
    opened->finishRecompute();
    const Derived held(*opened.get());
    // More than three points proves that the bend became an arc. Together with the check for
    // crossings this keeps the later comparisons from passing on empty lists.
    ASSERT_GT(held.model.size(), 3u);
    ASSERT_FALSE(held.crossings.empty());

    AcGeMatrix3d& matrix = test.matrix(*opened.get());
    // A copy, since matrix refers to the cut's own member and is overwritten next.
    const AcGeMatrix3d sound = matrix;
    matrix(test.row, test.column) = kHuge;
    matrix(test.row, 3) = kHuge;
    EXPECT_EQ(opened->recompute(-1, nullptr), Acad::eInvalidInput);
    // The refused run counts as the second one, so the counter is not part of what a failed
    // recompute leaves alone.
    EXPECT_EQ(opened->recomputeRuns(), 2);
    EXPECT_TRUE(Derived(*opened.get()) == held) << "the cut keeps what it held";

    matrix = sound;
    // Same inputs as the first run, so the result must equal the record exactly; anything left
    // over from the refused run would show up here.
    ASSERT_EQ(opened->recompute(-1, nullptr), Acad::eOk);
    opened->finishRecompute();
    EXPECT_TRUE(Derived(*opened.get()) == held) << "recomputed as before";
  }
}

}  // namespace cut_recompute_test

// Cutting the guide curves where a row is split, rebuilding the bars' variants from them and
// recomputing them as the tracks of the bars' vertices. The rows stand across a straight path
// along X, so that each bar plane is a plane x = station.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RowGuidesFixture.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "ed/EdHost.h"
#include "ge/AcGeCircArc3d.h"

namespace rowguides_test {
namespace guide_rebuild_test {

const Points kPath = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)};
// Two boundaries in plan that are not parallel: y = -290 + 0.1 x and y = 320 + 0.2 x.
const Points kStartBoundary = {AcGePoint3d(-100, -300, 0), AcGePoint3d(1100, -180, 0)};
const Points kEndBoundary = {AcGePoint3d(-100, 300, 0), AcGePoint3d(1100, 540, 0)};
double StartBoundaryAt(double x) { return -290.0 + 0.1 * x; }
double EndBoundaryAt(double x) { return 320.0 + 0.2 * x; }

// The point at x on the straight segment from a to b.
AcGePoint3d AtX(const AcGePoint3d& a, const AcGePoint3d& b, double x) {
  return a + (b - a) * ((x - a.x) / (b.x - a.x));
}

class GuideRebuild : public RowGuides {
 protected:
  void SetUp() override {
    RowGuides::SetUp();
    useUnitFactor(1.0);
  }

  // Five bars at x = 0, 250, ..., 1000 standing across the path.
  std::unique_ptr<Row> acrossRow(AcDbObjectId definition, AcDbObjectId ownerCut = AcDbObjectId::kNull) {
    auto row = newVarRow(definition, kPath, {4, 250}, ownerCut);
    standAcrossPath(*row);
    return row;
  }
};

// ---- cutting where the row is split ----

TEST_F(GuideRebuild, SplitKeepsThePartsBeforeThePlaneAndHandsOutTheRestsInListOrder) {
  const AcDbObjectId definition = addDefinition(1);
  const Points track0 = {AcGePoint3d(-100, -400, 0), AcGePoint3d(1100, -400, 120)};
  const Points track1 = {AcGePoint3d(-100, 400, 0), AcGePoint3d(1100, 400, 0)};
  struct Case {
    const char* name;
    std::unique_ptr<AcDbCurve> first;
    std::unique_ptr<AcDbCurve> second;
    Points firstPoints;
    Points secondPoints;
    bool threeD;
  };
  Case cases[] = {
      {"2-D boundaries", NewPolyline(kStartBoundary), NewPolyline(kEndBoundary), kStartBoundary, kEndBoundary, false},
      {"3-D tracks", New3dPolyline(track0), New3dPolyline(track1), track0, track1, true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = acrossRow(definition);
    ASSERT_EQ(setShapes(*row, {c.first.get(), c.second.get()}, {0, 1}, c.threeD), Acad::eOk);
    const void* firstFiller = row->firstCurves().at(1);
    AcDbPolyline* path = nullptr;
    AcDbVoidPtrArray firstRest;
    AcDbVoidPtrArray secondRest;
    AcArray<Adesk::Int32> firstCodes;
    AcArray<Adesk::Int32> secondCodes;
    ASSERT_EQ(row->splitShapesAt(AcGePoint3d(400, 0, 0), path, firstRest, secondRest, firstCodes, secondCodes),
              Acad::eOk);
    EXPECT_EQ(path, nullptr) << "the path is left alone";
    // The codes as handed out (fillers as 0); the row's own stay.
    EXPECT_EQ(CodesOf(firstCodes), (std::vector<Adesk::Int32>{0, 0}));
    EXPECT_EQ(CodesOf(secondCodes), (std::vector<Adesk::Int32>{0, 1}));
    EXPECT_EQ(CodesOf(row->firstCodes()), (std::vector<Adesk::Int32>{0, 2}));
    EXPECT_EQ(CodesOf(row->secondCodes()), (std::vector<Adesk::Int32>{2, 1}));
    EXPECT_EQ(row->shapeVersion(), c.threeD ? 1 : 0);

    const AcGePoint3d firstCut = AtX(c.firstPoints[0], c.firstPoints[1], 400);
    const AcGePoint3d secondCut = AtX(c.secondPoints[0], c.secondPoints[1], 400);
    ASSERT_EQ(firstRest.length(), 2);
    ASSERT_EQ(secondRest.length(), 2);
    ExpectPointsNear(VerticesOf(firstRest.at(0)), {firstCut, c.firstPoints[1]});
    EXPECT_EQ(firstRest.at(1), nullptr) << "a filler is not cut";
    EXPECT_EQ(secondRest.at(0), nullptr) << "a filler is not cut";
    ExpectPointsNear(VerticesOf(secondRest.at(1)), {secondCut, c.secondPoints[1]});
    ExpectPointsNear(VerticesOf(row->firstCurves().at(0)), {c.firstPoints[0], firstCut});
    ExpectPointsNear(VerticesOf(row->secondCurves().at(1)), {c.secondPoints[0], secondCut});
    EXPECT_EQ(row->firstCurves().at(1), firstFiller) << "the filler stays whole";
    for (const AcDbVoidPtrArray* rests : {&firstRest, &secondRest}) {
      for (void* rest : *rests) {
        EXPECT_EQ(AcDb3dPolyline::cast(static_cast<AcDbCurve*>(rest)) != nullptr, rest != nullptr && c.threeD);
        delete static_cast<AcDbCurve*>(rest);
      }
    }
  }
}

TEST_F(GuideRebuild, SplitLeavesACurveThePlaneDoesNotCrossWhole) {
  auto row = acrossRow(addDefinition(1));
  const Points shortBoundary = {AcGePoint3d(-100, -300, 0), AcGePoint3d(300, -260, 0)};
  const auto start = NewPolyline(shortBoundary);
  const auto end = NewPolyline(kEndBoundary);
  ASSERT_EQ(setShapes(*row, {start.get(), end.get()}, {0, 1}, false), Acad::eOk);
  AcDbPolyline* path = nullptr;
  AcDbVoidPtrArray firstRest;
  AcDbVoidPtrArray secondRest;
  AcArray<Adesk::Int32> firstCodes;
  AcArray<Adesk::Int32> secondCodes;
  ASSERT_EQ(row->splitShapesAt(AcGePoint3d(400, 0, 0), path, firstRest, secondRest, firstCodes, secondCodes),
            Acad::eOk);
  ASSERT_EQ(firstRest.length(), 2);
  EXPECT_EQ(firstRest.at(0), nullptr);
  EXPECT_EQ(VerticesOf(row->firstCurves().at(0)), shortBoundary);
  for (void* rest : secondRest) delete static_cast<AcDbCurve*>(rest);
}

TEST_F(GuideRebuild, SplitFailuresChangeNothing) {
  const AcDbObjectId definition = addDefinition(1);
  struct Case {
    const char* name;
    AcDbObjectId definition;
    AcGePoint3d point;
  };
  const Case cases[] = {
      {"a point off the path", definition, AcGePoint3d(400, 50, 0)},
      {"a definition that does not open", AcDbObjectId::kNull, AcGePoint3d(400, 0, 0)},
  };
  const auto start = NewPolyline(kStartBoundary);
  const auto end = NewPolyline(kEndBoundary);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newVarRow(c.definition, kPath, {4, 250});
    standAcrossPath(*row);
    ASSERT_EQ(setShapes(*row, {start.get(), end.get()}, {0, 1}, false), Acad::eOk);
    const std::vector<void*> before(row->firstCurves().begin(), row->firstCurves().end());
    AcDbPolyline* path = nullptr;
    AcDbVoidPtrArray firstRest;
    AcDbVoidPtrArray secondRest;
    AcArray<Adesk::Int32> firstCodes;
    AcArray<Adesk::Int32> secondCodes;
    EXPECT_NE(row->splitShapesAt(c.point, path, firstRest, secondRest, firstCodes, secondCodes), Acad::eOk);
    EXPECT_TRUE(firstRest.isEmpty());
    EXPECT_TRUE(secondRest.isEmpty());
    EXPECT_EQ(std::vector<void*>(row->firstCurves().begin(), row->firstCurves().end()), before);
    EXPECT_EQ(VerticesOf(row->firstCurves().at(0)), kStartBoundary);
  }
}

// ---- rebuilding the variants ----

TEST_F(GuideRebuild, StraightBarsReachFromOneBoundaryToTheOther) {
  const AcDbObjectId definition = addDefinition(1);
  auto row = acrossRow(definition);
  const auto start = NewPolyline(kStartBoundary);
  const auto end = NewPolyline(kEndBoundary);
  ASSERT_EQ(setShapes(*row, {start.get(), end.get()}, {0, 0}, false), Acad::eOk);
  row->rebuildBarShapes(AcGePoint3dArray());

  EXPECT_EQ(row->definitionId(), definition) << "no other bar uses the definition";
  EXPECT_EQ(row->barCount(1), 5);
  for (int j = 0; j < 5; ++j) {
    SCOPED_TRACE(j);
    const double x = 250.0 * j;
    // Within the definition's length step (0.001) that the variants are rounded to.
    ExpectPointsNear(worldShapeOf(*row, j),
                     {AcGePoint3d(x, StartBoundaryAt(x), 0), AcGePoint3d(x, EndBoundaryAt(x), 0)}, 1.5e-3);
  }
}

TEST_F(GuideRebuild, TracksPlaceEachVertexOfTheBarsOnItsOwnTrack) {
  auto row = acrossRow(addDefinition(1));
  // The first vertex's track along y = -400, the second vertex's along y = 320 + 0.2 x (bar
  // lengths that the definition's segment step of 5 keeps).
  const auto first = New3dPolyline({AcGePoint3d(-100, -400, 0), AcGePoint3d(1100, -400, 0)});
  const auto second = New3dPolyline(kEndBoundary);
  ASSERT_EQ(setShapes(*row, {first.get(), second.get()}, {0, 1}, true), Acad::eOk);
  row->rebuildBarShapes(AcGePoint3dArray());
  for (int j = 0; j < 5; ++j) {
    SCOPED_TRACE(j);
    const double x = 250.0 * j;
    ExpectPointsNear(worldShapeOf(*row, j), {AcGePoint3d(x, -400, 0), AcGePoint3d(x, EndBoundaryAt(x), 0)}, 1.5e-3);
  }
  EXPECT_EQ(row->shapeVersion(), 1);
  EXPECT_EQ(CodesOf(row->firstCodes()), (std::vector<Adesk::Int32>{0, 2})) << "the row's own lists stay";
}

TEST_F(GuideRebuild, ABarOfTheDefinitionElsewhereGivesTheRowAVariableCopy) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId cut = addFormworkCut(addFormwork());
  addPlacedBar(definition, cut);
  auto made = acrossRow(definition, cut);
  const AcDbObjectId rowId = appendToModelSpace(made.release());
  {
    OpenedObject<MoRcFormworkCut> owner(cut, AcDb::kForWrite);
    ASSERT_TRUE(owner);
    ASSERT_EQ(owner->appendBarReference(rowId), Acad::eOk);
  }
  const auto start = NewPolyline(kStartBoundary);
  const auto end = NewPolyline(kEndBoundary);
  {
    OpenedObject<Row> row(rowId, AcDb::kForWrite);
    ASSERT_TRUE(row);
    ASSERT_EQ(setShapes(*row, {start.get(), end.get()}, {0, 0}, false), Acad::eOk);
    row->rebuildBarShapes(AcGePoint3dArray());
  }

  OpenedObject<Row> row(rowId, AcDb::kForRead);
  ASSERT_TRUE(row);
  const AcDbObjectId copy = row->definitionId();
  ASSERT_NE(copy, definition) << "the row is relinked";
  {
    OpenedObject<MoRcBarDefinition> variable(copy, AcDb::kForRead);
    ASSERT_TRUE(variable);
    EXPECT_STREQ(variable->itemKey(), L"2") << "the next free position number";
    EXPECT_TRUE(variable->isVariable());
    OpenedObject<MoRcBarDefinition> original(definition, AcDb::kForRead);
    ASSERT_TRUE(original);
    EXPECT_FALSE(original->isVariable()) << "the other bar's definition stays as it was";
  }
  for (int j = 0; j < 5; ++j) {
    SCOPED_TRACE(j);
    const double x = 250.0 * j;
    // Within the definition's length step (0.001) that the variants are rounded to.
    ExpectPointsNear(worldShapeOf(*row, j),
                     {AcGePoint3d(x, StartBoundaryAt(x), 0), AcGePoint3d(x, EndBoundaryAt(x), 0)}, 1.5e-3);
  }
}

TEST_F(GuideRebuild, ARowWhoseDefinitionDoesNotOpenIsLeftAsItWas) {
  auto row = newVarRow(AcDbObjectId::kNull, kPath, {4, 250});
  const auto start = NewPolyline(kStartBoundary);
  const auto end = NewPolyline(kEndBoundary);
  ASSERT_EQ(setShapes(*row, {start.get(), end.get()}, {0, 0}, false), Acad::eOk);
  setPositions(*row, {3, 3});
  row->rebuildBarShapes(AcGePoint3dArray());
  EXPECT_EQ(positionsOf(*row), (std::vector<Adesk::Int32>{3, 3}));
  EXPECT_EQ(CodesOf(row->firstCodes()), (std::vector<Adesk::Int32>{0, 0}));
}

// The reversed start tangent of the arc through the three points.
AcGeVector3d ReversedStartTangent(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end) {
  const AcGeCircArc3d arc(start, middle, end);
  AcGeVector3dArray derivatives;
  arc.evalPoint(arc.startAng(), 1, derivatives);
  return -derivatives.first();
}

TEST_F(GuideRebuild, OneArcBarsAreTurnedToTheArcThroughTheirGuides) {
  // An arc from (0, 0) through (500, 200) to (1000, 0); the bars stand unturned with their origin
  // on the path, so that bar j's arc starts at (x, 0, 0) and rises in the plane x = station.
  auto shape = concrete_test::NewBarDefinition({AcGePoint3d(0, 0, 0), AcGePoint3d(500, 200, 0), AcGePoint3d(1000, 0, 0)});
  shape->vertices()->at(0)->arcStart = Adesk::kTrue;
  shape->setItemKeyDirect(L"3");
  const AcDbObjectId definition = fileDefinition(shape.release());
  ASSERT_FALSE(definition.isNull());
  // The start curve along y = 0; the end curve (planar, z = 0) bent up to y = 1100 at x = 500.
  const auto startCurve = NewPolyline({AcGePoint3d(-100, 0, 0), AcGePoint3d(1100, 0, 0)});
  const auto endCurve = NewPolyline({AcGePoint3d(-100, 1000, 0), AcGePoint3d(500, 1100, 0), AcGePoint3d(1100, 1000, 0)});
  auto endAt = [](double x) { return x <= 500 ? 1000 + (x + 100) / 6 : 1100 - (x - 500) / 6; };
  struct Case {
    const char* name;
    double chainStart;  // the chain's height at x = -100 and x = 1100
    double chainEnd;
  };
  const Case cases[] = {{"a level chain", 200, 200}, {"a rising chain", 100, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = acrossRow(definition);
    row->setPlacement(Row::kUnturned, AcGePoint3d::kOrigin);
    ASSERT_EQ(setShapes(*row, {startCurve.get()}, {0}, false), Acad::eOk);
    ASSERT_EQ(setShapes(*row, {endCurve.get()}, {1}, false), Acad::eOk);
    AcGePoint3dArray chain;
    chain.append(AcGePoint3d(-100, 500, c.chainStart));
    chain.append(AcGePoint3d(1100, 500, c.chainEnd));
    row->rebuildBarShapes(chain);
    for (int j = 0; j < 5; ++j) {
      SCOPED_TRACE(j);
      const double x = 250.0 * j;
      const double chainHeight = c.chainStart + (c.chainEnd - c.chainStart) * (x + 100) / 1200;
      const AcGeVector3d guide =
          ReversedStartTangent(AcGePoint3d(x, 0, 0), AcGePoint3d(x, 500, chainHeight), AcGePoint3d(x, endAt(x), 0));
      const Points bar = worldShapeOf(*row, j);
      ASSERT_EQ(bar.size(), 3u);
      // Turned about its start, the bar leaves the start curve along the guide arc and ends in
      // the end curve's plane.
      ExpectPointsNear({bar[0]}, {AcGePoint3d(x, 0, 0)}, 1e-6);
      EXPECT_NEAR(bar[2].z, 0.0, 1e-6);
      EXPECT_LT(ReversedStartTangent(bar[0], bar[1], bar[2]).angleTo(guide), 0.01);
    }
  }
}

// ---- recomputing the tracks ----

TEST_F(GuideRebuild, RecomputedTracksRunThroughTheBarsToThePlanesAtThePathEnds) {
  auto row = newVarRow(addDefinition(1), kPath, {4, 200});
  standAcrossPath(*row);
  row->setOffsets(100, 100);
  const auto start = NewPolyline(kStartBoundary);
  ASSERT_EQ(setShapes(*row, {start.get()}, {0}, false), Acad::eOk);
  ASSERT_EQ(row->recomputeBarShapes(), Acad::eOk);

  EXPECT_EQ(row->shapeVersion(), 1);
  EXPECT_EQ(CodesOf(row->firstCodes()), (std::vector<Adesk::Int32>{0, 2}));
  EXPECT_EQ(CodesOf(row->secondCodes()), (std::vector<Adesk::Int32>{2, 1}));
  // Bars at x = 100, 300, ..., 900 across the path; each track runs through one vertex of every
  // bar and on to the bar planes x = 0 and x = 1000 at the path's ends.
  Points first;
  Points second;
  for (int j = 0; j < 5; ++j) {
    const Points bar = worldShapeOf(*row, j);
    ASSERT_EQ(bar.size(), 2u);
    ExpectPointsNear(bar, {AcGePoint3d(100 + 200 * j, -500, 0), AcGePoint3d(100 + 200 * j, 500, 0)}, 1e-2);
    first.push_back(bar[0]);
    second.push_back(bar[1]);
  }
  for (Points* track : {&first, &second}) {
    track->insert(track->begin(), AcGePoint3d(0, track->front().y, track->front().z));
    track->push_back(AcGePoint3d(1000, track->back().y, track->back().z));
  }
  ASSERT_NE(AcDb3dPolyline::cast(static_cast<AcDbCurve*>(row->firstCurves().at(0))), nullptr);
  ASSERT_NE(AcDb3dPolyline::cast(static_cast<AcDbCurve*>(row->secondCurves().at(1))), nullptr);
  ExpectPointsNear(VerticesOf(row->firstCurves().at(0)), first, 1e-6);
  ExpectPointsNear(VerticesOf(row->secondCurves().at(1)), second, 1e-6);
}

TEST_F(GuideRebuild, RecomputingWithoutTheBarsShapesLeavesTheListsEmpty) {
  auto row = newVarRow(AcDbObjectId::kNull, kPath, {4, 250});
  standAcrossPath(*row);
  const auto start = NewPolyline(kStartBoundary);
  ASSERT_EQ(setShapes(*row, {start.get()}, {0}, false), Acad::eOk);
  EXPECT_NE(row->recomputeBarShapes(), Acad::eOk);
  EXPECT_TRUE(row->firstCurves().isEmpty());
  EXPECT_TRUE(row->secondCurves().isEmpty());
  EXPECT_TRUE(row->firstCodes().isEmpty());
  EXPECT_TRUE(row->secondCodes().isEmpty());
}

// ---- grips ----

// The view the test looks through, set on the editor's current view.
void Look(const AcGeVector3d& direction) {
  cadhost::ed::ViewState view = cadhost::ed::currentView();
  view.direction = direction;
  cadhost::ed::setCurrentView(view);
}

AcDbIntArray GripIndex(int index) {
  AcDbIntArray indices;
  indices.append(index);
  return indices;
}

// A variable row's grips carry its guide curves along. Seen edge-on (from above: the bars stand
// in planes across the path) its only grip moves the row with its curves, so each bar still
// reaches both boundaries. Seen along the bars, the centre grip of the two-vertex shape moves
// the path and the curves of both vertices, and the bars are made again from the moved curves.
TEST_F(GuideRebuild, AGripMovesTheGuideCurvesWithTheRow) {
  struct Case {
    const char* name;
    AcGeVector3d view;
    int grip;
    AcGeVector3d offset;
  };
  const Case cases[] = {
      {"edge-on, the row's only grip", AcGeVector3d::kZAxis, 0, AcGeVector3d(0, 50, 0)},
      {"along the bars, the shape's centre", AcGeVector3d::kXAxis, 3, AcGeVector3d(0, 30, 0)},
  };
  const AcDbObjectId definition = addDefinition(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = acrossRow(definition);
    const auto start = NewPolyline(kStartBoundary);
    const auto end = NewPolyline(kEndBoundary);
    ASSERT_EQ(setShapes(*row, {start.get(), end.get()}, {0, 0}, false), Acad::eOk);
    row->rebuildBarShapes(AcGePoint3dArray());
    Look(c.view);
    AcGePoint3dArray grips;
    AcDbIntArray modes;
    AcDbIntArray ids;
    ASSERT_EQ(row->getGripPoints(grips, modes, ids), Acad::eOk);
    ASSERT_GT(grips.length(), c.grip);
    ASSERT_EQ(row->moveGripPointsAt(GripIndex(c.grip), c.offset), Acad::eOk);

    Points moved;
    for (const AcGePoint3d& point : kStartBoundary) moved.push_back(point + c.offset);
    ExpectPointsNear(VerticesOf(row->firstCurves().at(0)), moved);
    EXPECT_NEAR(rowmodel_test::PathOf(*row).front().y, c.offset.y, 1e-9);
    for (int j = 0; j < 5; ++j) {
      SCOPED_TRACE(j);
      const double x = 250.0 * j;
      const Points expected = {AcGePoint3d(x, StartBoundaryAt(x), 0) + c.offset,
                               AcGePoint3d(x, EndBoundaryAt(x), 0) + c.offset};
      ExpectPointsNear(worldShapeOf(*row, j), expected, 1e-3);
    }
  }
  Look(AcGeVector3d::kZAxis);
}

}  // namespace guide_rebuild_test
}  // namespace rowguides_test

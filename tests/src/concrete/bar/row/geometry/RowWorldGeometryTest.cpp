// The world geometry of a row's bars that snaps, grips and bar cuts ask for: the vertex points
// of one bar (its own variant for a variable definition), one point per shape segment of one
// bar or of every bar, and the shape centre turned with a bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "concrete/bar/BarEnd.h"
#include "concrete/bar/MoRcBarVertex.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"
#include "win/WinHost.h"

namespace rowgeom_test {
namespace world_geometry_test {

using Row = MoRcBarRowReference;

// Four bars 400 apart from station 100 on a path that turns left after 1000: bars 0 to 2 on the
// first leg (along X) at (100, 0), (500, 0) and (900, 0), bar 3 at (1000, 300) on the second
// (along Y), where a turned bar has X along Y and Y along -X. The definition is the straight
// bar (0,0)-(1000,0) with its centre at (500, 0).
const std::vector<AcGePoint3d> kBentPath = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 1000, 0)};
// The centre of a radial row: above bar 3, whose bar it turns back to the world axes.
const AcGePoint3d kRadialCentre(1000, 1300, 0);

class RowWorldGeometry : public rowmodel_test::RowModel {
 protected:
  // Drawing units are the definition's unless a case says otherwise.
  void SetUp() override {
    RowModel::SetUp();
    useUnitFactor(1.0);
  }

  std::unique_ptr<Row> bentRow(AcDbObjectId definition, Adesk::UInt8 kind) {
    auto row = newRow(definition, kBentPath, {3.0, 400.0});
    row->setOffsets(100.0, 0.0);
    row->setPlacement(kind, kRadialCentre);
    return row;
  }

  // An arc through (0,0), (500,500) and (1000,0) followed by a straight leg to (1000,-400),
  // made as addDefinition makes its straight bar.
  AcDbObjectId addArcDefinition(int number) {
    MoRcBarVertexArray vertices;
    const AcGePoint3d points[] = {{0, 0, 0}, {500, 500, 0}, {1000, 0, 0}, {1000, -400, 0}};
    for (int i = 0; i < 4; ++i) {
      vertices.append(new MoRcBarVertex(points[i], AcGeVector3d::kIdentity, 0.0, i == 0 ? Adesk::kTrue : Adesk::kFalse,
                                        Adesk::kFalse, 0.0, 0.0));
    }
    const BarEnd plainEnd;
    const std::wstring key = std::to_wstring(number);
    return fileDefinition(new concrete_test::TestBarDefinition(
        &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(), AcGeVector3d(), &plainEnd,
        &plainEnd, /*firstDirectionValue=*/0.0, /*secondDirectionValue=*/0.0, 10.0, L"10 505,S220",
        /*totalLengthStep=*/0.001, /*endLengthStep=*/5.0, /*segmentLengthStep=*/5.0, key.c_str(),
        /*shapeNumber=*/0, AcDbObjectId(), /*shapeCode=*/-1, /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1,
        /*surplusMode=*/0, L"L;1", /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0));
  }
};

// The definition's drawn points lie within a thousandth of those it was given.
constexpr double kClose = 1e-2;

void ExpectPoints(const AcGePoint3dArray& actual, const std::vector<AcGePoint3d>& expected) {
  ASSERT_EQ(actual.length(), static_cast<int>(expected.size()));
  for (int i = 0; i < actual.length(); ++i) {
    EXPECT_TRUE(actual[i].isEqualTo(expected[static_cast<std::size_t>(i)], AcGeTol(kClose, kClose)))
        << "point " << i << ": (" << actual[i].x << ", " << actual[i].y << ", " << actual[i].z << ")";
  }
}

TEST_F(RowWorldGeometry, VerticesOfABarArePlacedByThatBarsPlacement) {
  struct Case {
    const char* name;
    Adesk::UInt8 kind;
    int bar;
    double unitFactor;
    std::vector<AcGePoint3d> points;
  };
  const Case cases[] = {
      {"the row as a whole: the placed bar's own shape at the insertion point", Row::kAlongPath, -1, 1.0,
       {{7, 8, 0}, {1007, 8, 0}}},
      {"unturned, origin on the station", Row::kUnturned, 3, 1.0, {{1000, 300, 0}, {2000, 300, 0}}},
      {"turned with the second leg, centred on it", Row::kAlongPath, 3, 1.0, {{1000, -200, 0}, {1000, 800, 0}}},
      {"centred on the first leg", Row::kAlongPath, 1, 1.0, {{0, 0, 0}, {1000, 0, 0}}},
      {"radial, turned towards the centre, origin on the station", Row::kRadial, 3, 1.0, {{1000, 300, 0}, {2000, 300, 0}}},
      {"drawing units twice the definition's", Row::kUnturned, 0, 2.0, {{100, 0, 0}, {2100, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useUnitFactor(c.unitFactor);
    auto row = bentRow(addDefinition(1), c.kind);
    row->setPosition(AcGePoint3d(7, 8, 0));
    AcGePoint3dArray points;
    points.append(AcGePoint3d(-1, -1, -1));  // the answer is appended
    ASSERT_EQ(row->getVerticesWcs(points, /*drawnPoints=*/false, c.bar), Acad::eOk);
    points.removeFirst();
    ExpectPoints(points, c.points);
  }
}

TEST_F(RowWorldGeometry, VerticesOfAVariableDefinitionAreThoseOfTheBarsVariant) {
  const AcDbObjectId definition = addDefinition(1);
  giveVariants(definition, {100.0, 300.0});
  auto row = bentRow(definition, Row::kUnturned);
  setPositions(*row, {-1, 1, 0});
  // The variant's own points, placed at the bar's station.
  const auto variantAt = [&](int variant, const AcGePoint3d& station) {
    return withDefinition(definition, [&](MoRcBarDefinition& opened) {
      AcGePoint3dArray points;
      EXPECT_TRUE(opened.getPoints(points, variant, Adesk::kTrue));
      std::vector<AcGePoint3d> placed;
      for (const AcGePoint3d& point : points) placed.push_back(station + point.asVector());
      return placed;
    });
  };
  struct Case {
    int bar;
    Acad::ErrorStatus status;
    std::vector<AcGePoint3d> points;
  };
  const Case cases[] = {
      {1, Acad::eOk, variantAt(1, {500, 0, 0})},
      {2, Acad::eOk, variantAt(0, {900, 0, 0})},
      // A bar without a variant, or past the variant list, has no points of a variable definition.
      {0, status::kRefusedOrUnavailable, {}},
      {3, status::kRefusedOrUnavailable, {}},
  };
  ASSERT_NE(cases[0].points, cases[1].points) << "the variants differ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    AcGePoint3dArray points;
    EXPECT_EQ(row->getVerticesWcs(points, /*drawnPoints=*/true, c.bar), c.status);
    ExpectPoints(points, c.points);
  }
}

TEST_F(RowWorldGeometry, VerticesOfABarNeedTheDefinitionAndThePath) {
  AcGePoint3dArray points;
  EXPECT_EQ(bentRow(AcDbObjectId::kNull, Row::kUnturned)->getVerticesWcs(points, false, 0), Acad::eNullObjectId);
  auto pathless = newRow(addDefinition(1), {}, {3.0, 400.0});
  EXPECT_EQ(pathless->getVerticesWcs(points, false, 0), Acad::eInvalidInput) << "no placement without a path";
  EXPECT_TRUE(points.isEmpty());
}

TEST_F(RowWorldGeometry, SegmentPointsOfOneBarOrOfEveryBar) {
  // The arc shape's segment points are the arc's middle vertex (500, 500) and the leg's middle
  // (1000, -200); its box centre is (500, 50), so they lie (0, 450) and (500, -250) from it.
  struct Case {
    const char* name;
    Adesk::UInt8 kind;
    int bar;
    std::vector<AcGePoint3d> points;
  };
  const Case cases[] = {
      {"unturned bar 3: beside its station", Row::kUnturned, 3, {{1500, 800, 0}, {2000, 100, 0}}},
      {"turned bar 3: the centre on its station", Row::kAlongPath, 3, {{550, 300, 0}, {1250, 800, 0}}},
      // Here a radial row's bars stand turned with the path and centred like the others.
      {"radial bar 3: as if turned with the path", Row::kRadial, 3, {{550, 300, 0}, {1250, 800, 0}}},
      {"every bar",
       Row::kUnturned,
       -1,
       {{600, 500, 0},
        {1100, -200, 0},
        {1000, 500, 0},
        {1500, -200, 0},
        {1400, 500, 0},
        {1900, -200, 0},
        {1500, 800, 0},
        {2000, 100, 0}}},
  };
  int number = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = bentRow(addArcDefinition(number++), c.kind);
    AcGePoint3dArray points;
    ASSERT_EQ(row->getSegmentMidpointsWcs(points, c.bar), Acad::eOk);
    ExpectPoints(points, c.points);
  }
}

TEST_F(RowWorldGeometry, SegmentPointsAreInDrawingUnits) {
  useUnitFactor(2.0);
  // In drawing units the box centre is (1000, 100) and lands on the first bar's station (100, 0).
  auto row = bentRow(addArcDefinition(1), Row::kAlongPath);
  AcGePoint3dArray points;
  ASSERT_EQ(row->getSegmentMidpointsWcs(points, 0), Acad::eOk);
  ExpectPoints(points, {{100, 900, 0}, {1100, -500, 0}});
}

TEST_F(RowWorldGeometry, OnlyASingleBarAskedForTakesItsShift) {
  auto row = bentRow(addDefinition(1), Row::kUnturned);
  for (int i = 0; i < 4; ++i) row->appendBarVector(AcGeVector3d(0, i == 1 ? 50.0 : 0.0, 0));
  AcGePoint3dArray single;
  ASSERT_EQ(row->getSegmentMidpointsWcs(single, 1), Acad::eOk);
  ExpectPoints(single, {{1000, 50, 0}});
  AcGePoint3dArray every;
  ASSERT_EQ(row->getSegmentMidpointsWcs(every, -1), Acad::eOk);
  ASSERT_EQ(every.length(), 4);
  EXPECT_TRUE(every[1].isEqualTo(AcGePoint3d(1000, 0, 0), AcGeTol(kClose, kClose))) << "no shift for every bar";
}

TEST_F(RowWorldGeometry, SegmentPointsFailWithoutDefinitionBarOrStations) {
  struct Case {
    const char* name;
    AcDbObjectId definition;
    bool withPath;
    int bar;
    Acad::ErrorStatus status;
    bool box;
  };
  const Case cases[] = {
      {"no definition", AcDbObjectId::kNull, true, 0, Acad::eNullObjectId, false},
      {"a bar the row does not place", addDefinition(1), true, 4, Acad::eInvalidInput, false},
      {"no stations without a path: the warning box", addDefinition(2), false, -1, Acad::eInvalidInput, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::win::clearRecordedMessageBoxes();
    auto row = c.withPath ? bentRow(c.definition, Row::kUnturned) : newRow(c.definition, {}, {3.0, 400.0});
    AcGePoint3dArray points;
    EXPECT_EQ(row->getSegmentMidpointsWcs(points, c.bar), c.status);
    EXPECT_TRUE(points.isEmpty());
    const auto& boxes = cadhost::win::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(boxes[0].caption, L"MoRcBarRowReference");
    }
  }
}

TEST_F(RowWorldGeometry, ShapeCentreIsTurnedAndScaledWithTheBarButNotMoved) {
  struct Case {
    const char* name;
    Adesk::UInt8 kind;
    int bar;
    double unitFactor;
    double drawScale;
    AcGeVector3d centre;
  };
  const Case cases[] = {
      {"unturned", Row::kUnturned, 3, 1.0, 1.0, {500, 0, 0}},
      {"turned with the second leg", Row::kAlongPath, 3, 1.0, 1.0, {0, 500, 0}},
      {"radial, turned towards the centre", Row::kRadial, 3, 1.0, 1.0, {500, 0, 0}},
      {"in drawing units", Row::kUnturned, 0, 2.0, 1.0, {1000, 0, 0}},
      {"a copy at drawing scale 2", Row::kUnturned, 0, 1.0, 2.0, {1000, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useUnitFactor(c.unitFactor);
    auto row = bentRow(addDefinition(1), c.kind);
    if (c.drawScale != 1.0) row = std::make_unique<Row>(*row, /*dropCuts=*/true, c.drawScale);
    AcGeVector3d centre;
    ASSERT_EQ(row->shapeCenterAt(centre, c.bar), Acad::eOk);
    EXPECT_TRUE(centre.isEqualTo(c.centre, AcGeTol(kClose, kClose))) << centre.x << " " << centre.y << " " << centre.z;
  }
  AcGeVector3d centre;
  EXPECT_EQ(bentRow(AcDbObjectId::kNull, Row::kUnturned)->shapeCenterAt(centre, 0), Acad::eNullObjectId);
}

}  // namespace world_geometry_test
}  // namespace rowgeom_test

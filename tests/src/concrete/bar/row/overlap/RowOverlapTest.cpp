// The overlap check of a bar row: the outline of one bar seen edge-on, the bars it hides
// (each compared with the last shown bar), the bar count with and without the hidden bars,
// the per-bar flags with trial intervals, and a count taken while the undo replay holds the
// definition.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/units/UnitsAndInputs.h"
#include "db/undo/UndoController.h"
#include "interfaces/UnitSettings.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace rowoverlap_test {
namespace overlap_test {

using Row = MoRcBarRowReference;

const std::vector<AcGePoint3d> kStraightPath = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)};

// The drawn shape of the test definition ends within its length step of 1000.
const AcGeTol kDrawnLength = [] {
  AcGeTol tol;
  tol.setEqualPoint(0.01);
  return tol;
}();

class RowOverlap : public rowmodel_test::RowModel {
 protected:
  void SetUp() override {
    RowModel::SetUp();
    useUnitFactor(1.0);
  }

  // A row of bars 1000 long (the test definition, shape along X from 0 to 1000) at stations
  // 100 apart along world X. The bars stand across the path, turned so that each outline, a
  // strip as wide as the thickness, runs at a slant to the path: the next bar's outline is 80
  // further across the strip and 60 further along it. With thickness 120 a bar's outline
  // crosses its neighbour's but not the one after.
  std::unique_ptr<Row> slantedRow(const std::vector<double>& subRows, Adesk::Int32 hiding) {
    auto row = newRow(addDefinition(1), kStraightPath, subRows);
    row->setAxes(AcGeVector3d(-0.6, 0.8, 0.0), AcGeVector3d::kZAxis, AcGeVector3d(0.8, 0.6, 0.0), 1);
    row->setOverlapCheck(hiding, 120.0);
    return row;
  }

  static std::vector<Adesk::Int32> flagsOf(Row& row, const AcGeDoubleArray* trial) {
    AcArray<Adesk::Int32> flags;
    EXPECT_EQ(row.overlapFlags(flags, trial), Acad::eOk);
    return std::vector<Adesk::Int32>(flags.begin(), flags.end());
  }

};

TEST_F(RowOverlap, BarOutlineIsTheBarSeenEdgeOnInThePlaneOfTheRowNormal) {
  // The shape runs from 0 to 1000 along X (drawn to the length step), centre (500, 0, 0); the
  // turn matrix is the bar's frame, the station where the bar stands.
  const AcGeMatrix3d upright = AcGeMatrix3d::rotation(std::acos(-1.0) / 2.0, AcGeVector3d::kXAxis);
  struct Case {
    const char* name;
    double thickness;
    AcGeMatrix3d turn;
    AcGePoint3d station;
    std::vector<AcGePoint3d> outline;
  };
  const Case cases[] = {
      // Lying in the plane: the widened corners fall onto each other, two points remain.
      {"flat", 20.0, AcGeMatrix3d::kIdentity, AcGePoint3d(2000, 0, 0),
       {AcGePoint3d(1490, 0, 0), AcGePoint3d(2510, 0, 0)}},
      {"flat without thickness", 0.0, AcGeMatrix3d::kIdentity, AcGePoint3d(2000, 0, 0),
       {AcGePoint3d(1500, 0, 0), AcGePoint3d(2500, 0, 0)}},
      // Standing up: the bar's Z axis lies in the plane, the outline is a strip 20 wide.
      {"upright", 20.0, upright, AcGePoint3d(2000, 0, 0),
       {AcGePoint3d(1490, -10, 0), AcGePoint3d(2510, -10, 0), AcGePoint3d(2510, 10, 0), AcGePoint3d(1490, 10, 0)}},
      // A station off the plane is projected along the row normal.
      {"station above the plane", 20.0, upright, AcGePoint3d(2000, 0, 50),
       {AcGePoint3d(1490, -10, 0), AcGePoint3d(2510, -10, 0), AcGePoint3d(2510, 10, 0), AcGePoint3d(1490, 10, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(addDefinition(1), kStraightPath, {3.0, 100.0});
    row->setOverlapCheck(1, c.thickness);
    AcGePoint3dArray points;
    ASSERT_EQ(row->barOutline(points, c.station, c.turn), Acad::eOk);
    ASSERT_EQ(points.length(), static_cast<int>(c.outline.size()));
    for (int i = 0; i < points.length(); ++i) {
      EXPECT_TRUE(points[i].isEqualTo(c.outline[static_cast<std::size_t>(i)], kDrawnLength))
          << i << ": " << points[i].x << " " << points[i].y << " " << points[i].z;
    }
  }
}

TEST_F(RowOverlap, BarOutlineAnswersTheOpenStatusOfAMissingDefinition) {
  auto row = newRow(AcDbObjectId::kNull, kStraightPath, {3.0, 100.0});
  AcGePoint3dArray points;
  points.append(AcGePoint3d(1, 2, 3));
  EXPECT_NE(row->barOutline(points, AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity), Acad::eOk);
  EXPECT_TRUE(points.isEmpty());
}

TEST_F(RowOverlap, EachBarIsComparedWithTheLastShownBar) {
  // Bar 2 crosses bar 1 but not bar 0: compared with the hidden bar 1 it would be hidden too.
  struct Case {
    const char* name;
    Adesk::Int32 hiding;
    std::vector<Adesk::Int32> flags;
    Adesk::Int32 shown;
    Adesk::Int32 all;
  };
  const Case cases[] = {
      {"hiding", 1, {0, 1, 0, 1, 0}, 3, 5},
      {"not hiding", 0, {0, 0, 0, 0, 0}, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = slantedRow({4.0, 100.0}, c.hiding);
    EXPECT_EQ(flagsOf(*row, nullptr), c.flags);
    EXPECT_EQ(row->barCount(/*countHidden=*/0), c.shown);
    EXPECT_EQ(row->barCount(/*countHidden=*/1), c.all);
  }
}

TEST_F(RowOverlap, TrialIntervalsStandInForTheSubRowsAndTheSubRowsComeBack) {
  struct Case {
    const char* name;
    bool withPath;
    std::vector<double> trial;
    std::vector<Adesk::Int32> flags;
  };
  const Case cases[] = {
      {"wider spacing shows every bar", true, {200.0, 200.0}, {0, 0, 0}},
      {"uneven spacing", true, {100.0, 250.0, 100.0}, {0, 1, 0, 1}},
      {"no stations without a path", false, {50.0, 50.0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = slantedRow({3.0, 100.0, 1.0, 150.0}, 1);
    if (!c.withPath) row = newRow(addDefinition(2), {}, {3.0, 100.0, 1.0, 150.0});
    AcGeDoubleArray trial;
    for (const double interval : c.trial) trial.append(interval);
    EXPECT_EQ(flagsOf(*row, &trial), c.flags);
    EXPECT_EQ(subRowsOf(*row), (std::vector<double>{3.0, 100.0, 1.0, 150.0}));
  }
}

TEST_F(RowOverlap, BarCountIsZeroWithoutDefinitionOrStations) {
  EXPECT_EQ(newRow(AcDbObjectId::kNull, kStraightPath, {3.0, 100.0})->barCount(1), 0);
  EXPECT_EQ(newRow(addDefinition(1), {}, {3.0, 100.0})->barCount(1), 0);
  EXPECT_EQ(newRow(addDefinition(2), kStraightPath, {3.0, 100.0})->barCount(1), 4);
}

// A definition that, while the undo replay gives it its earlier state back, has a row count
// its bars.
class CountingDefinition : public concrete_test::TestBarDefinition {
 public:
  using TestBarDefinition::TestBarDefinition;
  static inline const Row* row = nullptr;
  static inline Acad::ErrorStatus readOpen = Acad::eOk;
  static inline Adesk::Int32 counted = -1;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
    const Acad::ErrorStatus status = TestBarDefinition::dwgInFields(filer);
    if (row != nullptr) {
      AcDbObject* object = nullptr;
      readOpen = acdbOpenObject(object, objectId(), AcDb::kForRead);
      if (readOpen == Acad::eOk) object->close();
      counted = row->barCount(/*countHidden=*/0);
    }
    return status;
  }
};

TEST_F(RowOverlap, ADefinitionHeldByTheUndoReplayIsCountedInMemory) {
  auto shape = concrete_test::NewBarDefinition({AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)});
  const AcDbObjectId definition = fileDefinition(new CountingDefinition(*shape, L"9", *shape->vertices()));
  ASSERT_FALSE(definition.isNull());
  auto row = newRow(definition, kStraightPath, {3.0, 100.0});

  cadhost::db::UndoController& undo = db_->undoController();
  undo.beginGroup();
  {
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->assertWriteEnabled();
  }
  undo.endGroup();
  CountingDefinition::row = row.get();
  EXPECT_EQ(undo.undoGroups(1), 1);
  CountingDefinition::row = nullptr;

  EXPECT_EQ(CountingDefinition::readOpen, Acad::eWasOpenForUndo);
  EXPECT_EQ(CountingDefinition::counted, 4);
}

}  // namespace overlap_test
}  // namespace rowoverlap_test

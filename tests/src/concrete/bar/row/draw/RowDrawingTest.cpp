// A row draws its bars in the viewport: the definition draws every bar at that bar's frame,
// with one flag shared by all bars of a drawing (the selection markers run on from bar to bar),
// each bar with its variant; a row that cannot place its bars or has no definition erases
// itself while it is drawn; a proxy definition draws nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/units/UnitsAndInputs.h"
#include "db/DbHostChecks.h"
#include "db/entities/AcDbCircle.h"
#include "db/file/AcDbProxyObject.h"
#include "display/DisplayList.h"
#include "display/RecordingDraw.h"
#include "interfaces/UnitSettings.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace rowdraw_test {
namespace drawing_test {

using Row = MoRcBarRowReference;

// A path along world Y: bars at 100, 500 and 900 with the sub-row (2, 400) and start offset 100.
const std::vector<AcGePoint3d> kPathAlongY = {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1000, 0)};
const std::vector<double> kThreeBars = {2.0, 400.0};
const double kStations[] = {100.0, 500.0, 900.0};

// What the definition was asked to draw, one entry per bar.
struct DrawCall {
  const int* flag;
  int flagBefore;
  AcGePoint3d origin;
  AcGeVector3d x;
  AcGeVector3d y;
  int variant;
  double scale;
};

// A definition that notes every viewport drawing it is asked for before it draws, and that
// may say it is of variable length.
class CallRecordingDefinition : public MoRcBarDefinition {
 public:
  CallRecordingDefinition(const MoRcBarDefinition& source, const wchar_t* itemKey, std::vector<DrawCall>* calls,
                          bool reportsVariable)
      : MoRcBarDefinition(source, itemKey), calls_(calls), reportsVariable_(reportsVariable) {}

  Acad::ErrorStatus viewportDrawAt(AcGiViewportDraw* draw, const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                   const AcGeVector3d& yAxis, const AcGeVector3d& zAxis, int* markerCounter,
                                   int variant, double scale) override {
    calls_->push_back({markerCounter, *markerCounter, origin, xAxis, yAxis, variant, scale});
    return MoRcBarDefinition::viewportDrawAt(draw, origin, xAxis, yAxis, zAxis, markerCounter, variant, scale);
  }
  Adesk::Boolean isVariable() const override { return reportsVariable_ ? Adesk::kTrue : Adesk::kFalse; }

 private:
  std::vector<DrawCall>* calls_;
  bool reportsVariable_;
};

std::vector<std::string> Lines(const cadhost::gi::RecordingDraw& recording) {
  std::vector<std::string> lines;
  for (const auto& primitive : recording.primitives()) lines.push_back(cadhost::gi::describe(primitive));
  return lines;
}

// What the row draws in one viewport drawing, and whether its world drawing left it to the
// viewports.
std::vector<std::string> DrawnBy(Row& row, bool* worldDrawDone = nullptr) {
  cadhost::gi::RecordingDraw recording;
  const bool done = row.worldDraw(recording.worldDraw());
  if (worldDrawDone != nullptr) *worldDrawDone = done;
  row.viewportDraw(recording.viewportDraw());
  return Lines(recording);
}

class RowDrawing : public rowmodel_test::RowModel {
 protected:
  // A straight definition of length 1000 along X that notes its drawings in `calls`.
  AcDbObjectId addRecordingDefinition(int number, std::vector<DrawCall>& calls, bool reportsVariable = false) {
    const std::unique_ptr<MoRcBarDefinition> shape =
        concrete_test::NewBarDefinition({AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)});
    const std::wstring key = std::to_wstring(number);
    return fileDefinition(new CallRecordingDefinition(*shape, key.c_str(), &calls, reportsVariable));
  }
  // A row of three bars along kPathAlongY whose bars stand across the path: its X axis, turned
  // with the path direction (a quarter turn from the reference direction X), becomes world X.
  static std::unique_ptr<Row> acrossRow(AcDbObjectId definition) {
    auto row = newRow(definition, kPathAlongY, kThreeBars);
    row->setOffsets(100.0, 0.0);
    row->setAxes(-AcGeVector3d::kYAxis, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, 1);
    return row;
  }
  static AcGePoint3d shapeCentreOf(AcDbObjectId definition, const Row& row) {
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
    EXPECT_TRUE(opened);
    AcGePoint3d centre;
    if (opened) row.shapeCenter(centre, *opened);
    return centre;
  }

};

TEST_F(RowDrawing, EveryBarIsDrawnAtItsFrameWithOneFlagForTheWholeDrawing) {
  useUnitFactor(1.0);
  std::vector<DrawCall> calls;
  const AcDbObjectId definition = addRecordingDefinition(1, calls);
  const AcGeVector3d x = AcGeVector3d::kXAxis;
  const AcGeVector3d y = AcGeVector3d::kYAxis;
  struct Case {
    const char* name;
    Adesk::UInt8 kind;
    double scale;
    AcGeVector3d secondBarShift;  // in definition units
    // Where bar i's origin lies, given its station s on the path and the shape centre c.
    AcGePoint3d (*origin)(double s, const AcGePoint3d& c, int bar);
    AcGeVector3d barX;
    AcGeVector3d barY;
  };
  const Case cases[] = {
      {"centred on the path", Row::kAlongPath, 1.0, AcGeVector3d(),
       [](double s, const AcGePoint3d& c, int) { return AcGePoint3d(-c.x, s - c.y, 0); }, x, y},
      {"centred at scale 2", Row::kAlongPath, 2.0, AcGeVector3d(),
       [](double s, const AcGePoint3d& c, int) { return AcGePoint3d(-2 * c.x, s - 2 * c.y, 0); }, x, y},
      {"the second bar shifted", Row::kAlongPathCentred, 1.0, AcGeVector3d(30, 20, 0),
       [](double s, const AcGePoint3d& c, int bar) {
         return bar == 1 ? AcGePoint3d(30 - c.x, s + 20 - c.y, 0) : AcGePoint3d(-c.x, s - c.y, 0);
       },
       x, y},
      {"unturned, origin on the path", Row::kUnturned, 1.0, AcGeVector3d(),
       [](double s, const AcGePoint3d&, int) { return AcGePoint3d(0, s, 0); }, -y, x},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = acrossRow(definition);
    row->setPlacement(c.kind, AcGePoint3d::kOrigin);
    row->setScale(c.scale);
    if (!c.secondBarShift.isZeroLength()) {
      row->appendBarVector(AcGeVector3d());
      row->appendBarVector(c.secondBarShift);
    }
    const AcGePoint3d centre = shapeCentreOf(definition, *row);

    // What the definition draws for the three bars with one flag carried from bar to bar.
    std::vector<std::string> expected;
    {
      OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
      ASSERT_TRUE(opened);
      cadhost::gi::RecordingDraw recording;
      int flag = 1;
      for (int bar = 0; bar < 3; ++bar) {
        opened->viewportDrawAt(recording.viewportDraw(), c.origin(kStations[bar], centre, bar), c.barX, c.barY,
                               AcGeVector3d::kZAxis, &flag, -1, c.scale);
      }
      expected = Lines(recording);
    }
    ASSERT_FALSE(expected.empty());
    calls.clear();

    bool worldDrawDone = true;
    EXPECT_EQ(DrawnBy(*row, &worldDrawDone), expected);
    EXPECT_FALSE(worldDrawDone) << "the world draw leaves the row to the viewports";
    ASSERT_EQ(calls.size(), 3u);
    for (const DrawCall& call : calls) {
      EXPECT_EQ(call.flag, calls[0].flag) << "one flag for every bar of the drawing";
      EXPECT_EQ(call.scale, c.scale);
    }
    EXPECT_EQ(calls[0].flagBefore, 1);
    EXPECT_GT(calls[1].flagBefore, calls[0].flagBefore) << "the first bar's drawing carried the flag on";
  }
}

// The bar's variant is entry i of the variant list for a variable definition (-1 past its end);
// a plain definition, or a variable one with an empty list, draws every bar with -1.
TEST_F(RowDrawing, EachBarIsDrawnWithItsVariant) {
  std::vector<DrawCall> calls;
  const AcDbObjectId variable = addRecordingDefinition(1, calls, /*reportsVariable=*/true);
  const AcDbObjectId plain = addRecordingDefinition(2, calls, /*reportsVariable=*/false);
  struct Case {
    const char* name;
    AcDbObjectId definition;
    std::vector<Adesk::Int32> positions;
    std::vector<int> variants;
  };
  const Case cases[] = {
      {"variable, a list shorter than the row", variable, {2, 0}, {2, 0, -1}},
      {"variable, an empty list", variable, {}, {-1, -1, -1}},
      {"plain", plain, {2, 0, 1}, {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = acrossRow(c.definition);
    setPositions(*row, c.positions);
    calls.clear();
    DrawnBy(*row);
    std::vector<int> variants;
    for (const DrawCall& call : calls) variants.push_back(call.variant);
    EXPECT_EQ(variants, c.variants);
  }
}

// A row in the drawing whose stations are not finite points, or whose definition id is empty,
// erases itself while the host regenerates: nothing of it is drawn, the next entity is, and
// the row is not drawn again. A row without a path only draws nothing.
TEST_F(RowDrawing, AnUnusableRowErasesItselfWhileTheHostDrawsIt) {
  const AcDbObjectId definition = addDefinition(1);
  // A path longer than the largest double: a station on it is not a finite point.
  const double huge = 1e308;
  struct Case {
    const char* name;
    AcDbObjectId definition;
    std::vector<AcGePoint3d> path;
    Acad::ErrorStatus stations;
    bool erased;
  };
  const Case cases[] = {
      {"a station not finite", definition, {AcGePoint3d(-huge, 0, 0), AcGePoint3d(huge, 0, 0)},
       status::kStationNotFinite, true},
      {"no definition", AcDbObjectId::kNull, kPathAlongY, Acad::eOk, true},
      {"no path", definition, {}, Acad::eOk, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(c.definition, c.path, kThreeBars);
    {
      AcGePoint3dArray points;
      AcGeVector3dArray directions;
      const Acad::ErrorStatus status = row->computeBarPositions(points, directions, false);
      if (c.stations != Acad::eOk) {
        ASSERT_EQ(status, c.stations);
      }
    }
    const AcDbObjectId id = appendToModelSpace(row.release());
    const AcDbObjectId circle = appendToModelSpace(new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 1.0));

    cadhost::gi::RegenStatistics statistics;
    const cadhost::gi::DisplayList first = cadhost::gi::regenerate(db_.get(), {}, &statistics);
    ASSERT_EQ(first.items.size(), 1u) << "only the circle";
    EXPECT_EQ(first.items[0].entity, circle);
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
    EXPECT_EQ(id.isErased(), c.erased);
    cadhost::gi::regenerate(db_.get(), {}, &statistics);
    EXPECT_EQ(statistics.entities, c.erased ? 1 : 2);

    // Outside a database there is nothing to erase.
    auto loose = newRow(c.definition, c.path, kThreeBars);
    EXPECT_TRUE(DrawnBy(*loose).empty());
    // The next case starts from an empty model space.
    for (const AcDbObjectId drawn : {id, circle}) {
      if (drawn.isErased()) continue;
      AcDbEntity* entity = nullptr;
      ASSERT_EQ(acdbOpenAcDbEntity(entity, drawn, AcDb::kForWrite), Acad::eOk);
      entity->erase();
      entity->close();
    }
  }
}

TEST_F(RowDrawing, AProxyDefinitionDrawsNothingAndTheRowStays) {
  AcDbObjectId proxy;
  {
    auto* object = new AcDbProxyObject();
    ASSERT_EQ(db_->addAcDbObject(proxy, object), Acad::eOk);
    object->close();
  }
  const AcDbObjectId id = appendToModelSpace(acrossRow(proxy).release());
  OpenedObject<Row> row(id, AcDb::kForRead);
  ASSERT_TRUE(row);
  EXPECT_TRUE(DrawnBy(*row).empty());
  row.close();
  EXPECT_FALSE(id.isErased());
}

// With the overlap check on, a bar whose outline crosses that of the last drawn bar is not
// drawn, and the next bar is compared with the last drawn one: bars 1000 long turned at a slant
// across a straight path, 100 apart, each outline (120 wide) crossing its neighbour's only.
TEST_F(RowDrawing, ABarCrossingTheLastDrawnBarIsNotDrawn) {
  useUnitFactor(1.0);
  std::vector<DrawCall> calls;
  const AcDbObjectId definition = addRecordingDefinition(1, calls);
  struct Case {
    const char* name;
    Adesk::Int32 hiding;
    std::vector<int> drawnBars;
  };
  const Case cases[] = {
      {"hiding", 1, {0, 2, 4}},
      {"not hiding", 0, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {4.0, 100.0});
    row->setAxes(AcGeVector3d(-0.6, 0.8, 0.0), AcGeVector3d::kZAxis, AcGeVector3d(0.8, 0.6, 0.0), 1);
    row->setOverlapCheck(c.hiding, 120.0);
    calls.clear();
    DrawnBy(*row);
    ASSERT_EQ(calls.size(), c.drawnBars.size());
    for (size_t k = 0; k < calls.size(); ++k) {
      AcGePoint3d origin;
      row->position(origin, c.drawnBars[k]);
      EXPECT_TRUE(calls[k].origin.isEqualTo(origin)) << "drawn bar " << k << " is bar " << c.drawnBars[k];
    }
  }
}

}  // namespace drawing_test
}  // namespace rowdraw_test

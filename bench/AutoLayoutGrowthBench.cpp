// How the automatic description's layout grows with the cuts of one picked area: N cut points
// along a wall (N = 250 .. 4000, 0.2 apart, in two faces), the area a rectangle around them.
// Each benchmark gives its N (state.SetComplexityN); rebar_bench prints the growth exponent.
// - AutoLayoutFreeAreaScan: the free-area scan of the area for N descriptions of 0.6 by 0.25.
// - AutoLayoutAssignCells: the cell assignment of the N points (three positions in turn along
//   each face) to those cells, grouping on. Layouts where one label point is described twice
//   are left out: their crossing removal runs its n * n + 1 passes by rule.
#include <benchmark/benchmark.h>

#include <memory>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbPolyline.h"
#include "description/commands/automatic/layout/CellAssignment.h"
#include "description/commands/automatic/layout/FreeAreaScan.h"
#include "ed/EdHost.h"

namespace {

constexpr double kSpacing = 0.2;
constexpr double kWallThickness = 0.3;
constexpr double kCellWidth = 0.6;
constexpr double kCellHeight = 0.25;

// A drawing with the area's outline around N cut points along a wall.
class WallArea {
 public:
  explicit WallArea(int cuts) {
    cadhost::ed::resetScriptsAndRecords();
    database_ = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(database_.get());
    const int perFace = (cuts + 1) / 2;
    const double length = perFace * kSpacing;
    for (int i = 0; i < cuts; ++i) {
      const int face = i % 2;
      points_.append(AcGePoint2d((i / 2 + 0.5) * kSpacing, face == 0 ? 0.05 : kWallThickness - 0.05));
      keys_.append(1 + face * 3 + (i / 2) % 3);
    }
    auto* outline = new AcDbPolyline();
    outline->addVertexAt(0, AcGePoint2d(-0.1, -0.1));
    outline->addVertexAt(1, AcGePoint2d(length + 0.1, -0.1));
    outline->addVertexAt(2, AcGePoint2d(length + 0.1, kWallThickness + 0.1));
    outline->addVertexAt(3, AcGePoint2d(-0.1, kWallThickness + 0.1));
    outline->setClosed(Adesk::kTrue);
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, database_->modelSpaceId(), AcDb::kForWrite);
    space->appendAcDbEntity(outline_, outline);
    outline->close();
    space->close();
  }
  ~WallArea() {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    cadhost::ed::resetScriptsAndRecords();
  }
  WallArea(const WallArea&) = delete;
  WallArea& operator=(const WallArea&) = delete;

  AcGePoint2dArray scan() const {
    AcGePoint2dArray cells;
    FindFreeCells(outline_, kCellWidth, kCellHeight, 0.0, points_.length(), cells, /*diagnostics=*/false);
    return cells;
  }
  const AcGePoint2dArray& points() const { return points_; }
  const AcArray<int>& keys() const { return keys_; }

 private:
  std::unique_ptr<AcDbDatabase> database_;
  AcDbObjectId outline_;
  AcGePoint2dArray points_;
  AcArray<int> keys_;
};

void AutoLayoutFreeAreaScan(benchmark::State& state) {
  const WallArea area(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    AcGePoint2dArray cells = area.scan();
    benchmark::DoNotOptimize(cells);
  }
  state.SetComplexityN(state.range(0));
}

void AutoLayoutAssignCells(benchmark::State& state) {
  const WallArea area(static_cast<int>(state.range(0)));
  const AcGePoint2dArray found = area.scan();
  for (auto _ : state) {
    AcGePoint2dArray cells = found;
    AcArray<int> keys = area.keys();
    AcGePoint2dArray points = area.points();
    AssignCells(cells, keys, points, 0.0, kCellHeight, kCellWidth, /*grouping=*/true, /*diagnostics=*/false);
    benchmark::DoNotOptimize(cells);
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(AutoLayoutFreeAreaScan)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(AutoLayoutAssignCells)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

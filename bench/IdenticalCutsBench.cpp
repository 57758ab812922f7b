// Gathering identical cuts: a row dimension over the first of 500 row cuts of 50 positions each
// in one cut view (rows of straight bars 100 apart along Y, the drawing of
// support/ConcreteDrawing.h), every row placed on top of the first (all 500 gathered) or each
// beside the one before (none gathered, each told apart at its first position). Each iteration
// starts again from the first cut alone.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "rx/AcRxDynamicLinker.h"
#include "support/ConcreteDrawing.h"
#include "support/KeptUntilExit.h"

namespace {

using rebar::bench::ConcreteDrawing;

constexpr int kRows = 500;
constexpr int kPositions = 50;

// A row dimension whose cut list the benchmark puts back before each gathering.
class BenchDimension : public MoShBarRowDimension {
 public:
  using MoShBarRowDimension::MoShBarRowDimension;
  void restart(const AcDbObjectIdArray& cuts) { runs().cutIds = cuts; }
  int cutCount() const { return runs().cutIds.length(); }
};

struct RowsDrawing {
  std::unique_ptr<ConcreteDrawing> drawing;
  AcDbObjectIdArray firstCut;
};

RowsDrawing& rowsDrawing(bool onTop) {
  static auto& drawings = rebar::bench::keptUntilExit<std::map<bool, RowsDrawing>>();
  RowsDrawing& made = drawings[onTop];
  if (!made.drawing) {
    if (!acrxDynamicLinker->isApplicationLoaded(L"MoShDescription")) {
      acrxDynamicLinker->loadApp(L"MoShDescription", AcadApp::kOnLoadRequest, /*printit=*/false);
    }
    made.drawing = rebar::bench::newConcreteDrawing();
    cadhost::ap::newDocument(made.drawing->db.get());
    for (int i = 0; i < kRows; ++i) {
      rebar::bench::placeRow(*made.drawing, kPositions, onTop ? AcGePoint3d::kOrigin : AcGePoint3d(0.0, 0.0, 300.0 * i));
    }
    AcDbObjectIdArray cuts;
    {
      OpenedObject<MoRcCutView> view(made.drawing->cutView, AcDb::kForRead);
      if (view) view->barCutIds(cuts);
    }
    for (const AcDbObjectId& id : cuts) {
      OpenedObject<MoRcBarRowCut> cut(id, AcDb::kForRead);
      if (!cut) continue;
      made.firstCut.append(id);
      break;
    }
  }
  cadhost::ap::newDocument(made.drawing->db.get());
  rebar::bench::makeWorking(made.drawing.get());
  return made;
}

void GatherIdenticalCuts(benchmark::State& state) {
  RowsDrawing& made = rowsDrawing(state.range(0) != 0);
  BenchDimension dimension(
      {.isRow = true, .uniformBars = true, .cutIds = made.firstCut, .first = 0, .last = kPositions - 1});
  for (auto _ : state) {
    dimension.restart(made.firstCut);
    dimension.gatherIdenticalCuts();
  }
  state.counters["cuts"] = static_cast<double>(dimension.cutCount());
  state.SetLabel(state.range(0) != 0 ? "rows on top of each other" : "rows apart");
}

}  // namespace

BENCHMARK(GatherIdenticalCuts)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

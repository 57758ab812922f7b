// A bar-row dimension over the row cut of one row of 2 000 bars (the drawing of
// support/ConcreteDrawing.h: straight bars 100 apart along Y, cut by the view at x = 500),
// measured by runs and with every bar:
// - RowDimensionUpdate: the dimension recomputed from its cut (update), open for write;
// - RowDimensionDraw: one draw of the dimension into the host's recording context, as a
//   regeneration draws it (open for read; the texts laid out, the line, marks and extension
//   lines drawn).
// Each drawing has its document (the current one while it is measured), through whose
// transactions the dimension reads the row's points.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "display/RecordingDraw.h"
#include "rx/AcRxDynamicLinker.h"
#include "support/ConcreteDrawing.h"
#include "support/KeptUntilExit.h"

namespace {

using rebar::bench::ConcreteDrawing;

constexpr int kPositions = 2000;

// The row dimension with its every-bar choice set before it is added to the drawing.
class BenchDimension : public MoShBarRowDimension {
 public:
  using MoShBarRowDimension::MoShBarRowDimension;
  void setEveryBar(bool everyBar) { style().everyBar = everyBar; }
};

struct DimensionDrawing {
  std::unique_ptr<ConcreteDrawing> drawing;
  AcDbObjectId dimension;
};

// The row, its cut and a dimension over every position of the cut, by runs or with every bar;
// built once per kind and kept for the process.
DimensionDrawing& dimensionDrawing(bool everyBar) {
  static auto& drawings = rebar::bench::keptUntilExit<std::map<bool, DimensionDrawing>>();
  DimensionDrawing& made = drawings[everyBar];
  if (!made.drawing) {
    if (!acrxDynamicLinker->isApplicationLoaded(L"MoShDescription")) {
      acrxDynamicLinker->loadApp(L"MoShDescription", AcadApp::kOnLoadRequest, /*printit=*/false);
    }
    made.drawing = rebar::bench::newConcreteDrawing();
    // The row's points are read through the current document's transactions: without a
    // document the update fails and the draw draws nothing.
    cadhost::ap::newDocument(made.drawing->db.get());
    rebar::bench::placeRow(*made.drawing, kPositions, AcGePoint3d::kOrigin);
    AcDbObjectIdArray cuts;
    {
      OpenedObject<MoRcCutView> view(made.drawing->cutView, AcDb::kForRead);
      if (view) view->barCutIds(cuts);
    }
    AcDbObjectIdArray rowCut;
    for (const AcDbObjectId& id : cuts) {
      OpenedObject<MoRcBarRowCut> cut(id, AcDb::kForRead);
      if (cut) rowCut.append(id);
    }
    auto* dimension = new BenchDimension({.isRow = true, .uniformBars = true, .cutIds = rowCut, .first = 0, .last = kPositions - 1});
    dimension->setEveryBar(everyBar);
    made.dimension = rebar::bench::appendToModelSpace(*made.drawing->db, dimension);
    OpenedObject<MoShBarRowDimension> opened(made.dimension, AcDb::kForWrite);
    if (opened) opened->update(false);
  }
  // Its document current, its database the working one.
  cadhost::ap::newDocument(made.drawing->db.get());
  rebar::bench::makeWorking(made.drawing.get());
  return made;
}

void RowDimensionUpdate(benchmark::State& state) {
  DimensionDrawing& made = dimensionDrawing(state.range(0) != 0);
  for (auto _ : state) {
    OpenedObject<MoShBarRowDimension> dimension(made.dimension, AcDb::kForWrite);
    benchmark::DoNotOptimize(dimension->update(false));
  }
  state.SetLabel(state.range(0) != 0 ? "every bar" : "by runs");
}

void RowDimensionDraw(benchmark::State& state) {
  DimensionDrawing& made = dimensionDrawing(state.range(0) != 0);
  cadhost::gi::RecordingDraw recording(made.drawing->db.get());
  for (auto _ : state) {
    recording.clear();
    OpenedObject<AcDbEntity> dimension(made.dimension, AcDb::kForRead);
    recording.beginEntity(dimension.get());
    dimension->worldDraw(recording.worldDraw());
  }
  state.counters["primitives"] = static_cast<double>(recording.primitives().size());
  state.SetLabel(state.range(0) != 0 ? "every bar" : "by runs");
}

}  // namespace

BENCHMARK(RowDimensionUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RowDimensionDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

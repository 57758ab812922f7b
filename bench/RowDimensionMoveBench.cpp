// MOVE of the row cut of one row of 2 000 bars (the drawing of support/ConcreteDrawing.h) whose
// bar-row dimension, over every position, has 100 line descriptions, each over 20 positions:
// the command on the host's command line, the cut telling its dimension (with the movement and
// once more without), the dimension recomputed from the cut and its descriptions told and
// carried along. Each repetition moves the cut 10 along X and back again, so every one starts
// from the same drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarLineDescription.h"
#include "rx/AcRxDynamicLinker.h"
#include "support/CommandScript.h"
#include "support/ConcreteDrawing.h"
#include "support/KeptUntilExit.h"

namespace {

using rebar::bench::ConcreteDrawing;

constexpr int kPositions = 2000;
constexpr int kDescriptions = 100;
constexpr int kPositionsPerDescription = kPositions / kDescriptions;

struct MoveDrawing {
  std::unique_ptr<ConcreteDrawing> drawing;
  AcDbObjectId rowCut;
  AcDbObjectId dimension;
};

// The row, its cut and the dimension with its descriptions; built once and kept.
MoveDrawing& moveDrawing() {
  static MoveDrawing& made = rebar::bench::keptUntilExit<MoveDrawing>();
  if (!made.drawing) {
    if (!acrxDynamicLinker->isApplicationLoaded(L"MoShDescription")) {
      acrxDynamicLinker->loadApp(L"MoShDescription", AcadApp::kOnLoadRequest, /*printit=*/false);
    }
    made.drawing = rebar::bench::newConcreteDrawing();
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
    if (rowCut.isEmpty()) return made;
    made.rowCut = rowCut.first();
    made.dimension = rebar::bench::appendToModelSpace(
        *made.drawing->db, new MoShBarRowDimension(
                                 {.isRow = true, .uniformBars = true, .cutIds = rowCut, .first = 0, .last = kPositions - 1}));
    OpenedObject<MoShBarRowDimension> dimension(made.dimension, AcDb::kForWrite);
    if (!dimension) return made;
    dimension->attachToCuts();
    for (int k = 0; k < kDescriptions; ++k) {
      const int first = k * kPositionsPerDescription;
      auto* description = new MoShBarLineDescription(AcGePoint3d(0, 100.0 * first, 0), AcGeVector3d(0, 1900, 0),
                                                     AcGeVector3d::kXAxis, 300.0, AcGeVector3d(), true);
      description->setXrecordValues(first, first + kPositionsPerDescription - 1);
      description->setMainObjectId(made.dimension);
      const AcDbObjectId id = rebar::bench::appendToModelSpace(*made.drawing->db, description);
      dimension->addDescription(id, k);
    }
  }
  cadhost::ap::newDocument(made.drawing->db.get());
  rebar::bench::makeWorking(made.drawing.get());
  return made;
}

void RowDimensionMove(benchmark::State& state) {
  MoveDrawing& made = moveDrawing();
  if (made.dimension.isNull()) {
    state.SkipWithError("no row cut with a dimension");
    return;
  }
  bool back = false;
  for (auto _ : state) {
    const bool moved =
        rebar::bench::runScript({L"MOVE", L"#{0}", L"", L"0,0", back ? L"-10,0" : L"10,0"}, made.rowCut);
    if (!moved) {
      state.SkipWithError("MOVE did not run to its end");
      break;
    }
    back = !back;
  }
}

}  // namespace

BENCHMARK(RowDimensionMove)->Unit(benchmark::kMillisecond);

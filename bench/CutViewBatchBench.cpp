// The change batch at the end of a command that moved 1 000 placed bars of a formwork with 10
// cut views (the drawing of support/ConcreteDrawing.h, its formwork cut standing across the
// bars at x = 500, nine more views of the same planes): each view links and refreshes its
// 1 000 cuts with their records, every open through the batch's cache. Bars processed per second.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "common/database/OpenedObject.h"
#include "concrete/cutview/CutViewDocData.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "support/ConcreteDrawing.h"
#include "support/KeptUntilExit.h"

namespace {

using rebar::bench::ConcreteDrawing;

constexpr int kViews = 10;

struct BatchDrawing {
  std::unique_ptr<ConcreteDrawing> drawing;
  AcDbObjectIdArray views;
};

// `count` bars cut by ten views; built once per count and kept for the process. The working
// database is set to it.
BatchDrawing& viewedDrawing(int count) {
  static auto& drawings = rebar::bench::keptUntilExit<std::map<int, BatchDrawing>>();
  BatchDrawing& made = drawings[count];
  if (!made.drawing) {
    made.drawing = rebar::bench::newConcreteDrawing();
    ConcreteDrawing& drawing = *made.drawing;
    {
      OpenedObject<MoRcFormworkCut> cut(drawing.formworkCut, AcDb::kForWrite);
      cut->setCoordinateSystem(AcGePoint3d(500, 0, 0), AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                               AcGeVector3d::kXAxis);
    }
    rebar::bench::placeBars(drawing, count);
    const AcGePlane plane(AcGePoint3d(500, 0, 0), AcGeVector3d::kXAxis);
    const AcGeVector3d direction = AcGeVector3d::kXAxis * 20.0;
    made.views.append(drawing.cutView);
    for (int i = 1; i < kViews; ++i) {
      auto* view = new MoRcCutView();
      view->setFormworkId(drawing.formwork);
      view->setFormworkCutId(drawing.formworkCut);
      const AcDbObjectId id = rebar::bench::appendToModelSpace(*drawing.db, view);
      {
        OpenedObject<MoRcFormwork> formwork(drawing.formwork, AcDb::kForWrite);
        formwork->addCutView(id);
      }
      OpenedObject<MoRcCutView> opened(id, AcDb::kForWrite);
      opened->setCutPlaneFull(plane, direction);
      made.views.append(id);
    }
  }
  rebar::bench::makeWorking(made.drawing.get());
  return made;
}

void CutViewBatchProcessChanges(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BatchDrawing& made = viewedDrawing(count);
  const std::wstring command = L"MOVE";
  for (auto _ : state) {
    state.PauseTiming();
    CutViewDocData batch;
    for (const AcDbObjectId& bar : made.drawing->bars) batch.changedObjects.emplace_back(bar, command, 0);
    batch.changedViewIds = made.views;
    state.ResumeTiming();
    batch.processChanges();
    if (batch.openCache.openCount() != 0) state.SkipWithError("the batch left objects open");
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(CutViewBatchProcessChanges)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

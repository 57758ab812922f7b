// A cut view setting its planes anew over a formwork cut of 1 000 placed bars (the drawing of
// support/ConcreteDrawing.h, its formwork cut turned to stand across the bars at x = 500, in
// the view): every old cut is erased and every crossing bar cut again and placed in the view.
// Cuts made per second.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "common/database/OpenedObject.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "support/ConcreteDrawing.h"
#include "support/KeptUntilExit.h"

namespace {

using rebar::bench::ConcreteDrawing;

// `count` bars in a formwork cut standing across X at x = 500, cut once by the view; built once
// per count and kept for the process. The working database is set to it.
ConcreteDrawing& crossedDrawing(int count) {
  static auto& drawings = rebar::bench::keptUntilExit<std::map<int, std::unique_ptr<ConcreteDrawing>>>();
  std::unique_ptr<ConcreteDrawing>& drawing = drawings[count];
  if (!drawing) {
    drawing = rebar::bench::newConcreteDrawing();
    {
      OpenedObject<MoRcFormworkCut> cut(drawing->formworkCut, AcDb::kForWrite);
      cut->setCoordinateSystem(AcGePoint3d(500, 0, 0), AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                               AcGeVector3d::kXAxis);
    }
    rebar::bench::placeBars(*drawing, count);
  }
  rebar::bench::makeWorking(drawing.get());
  return *drawing;
}

void CutViewSetPlaneFull(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ConcreteDrawing& drawing = crossedDrawing(count);
  const AcGePlane plane(AcGePoint3d(500, 0, 0), AcGeVector3d::kXAxis);
  const AcGeVector3d direction = AcGeVector3d::kXAxis * 20.0;
  for (auto _ : state) {
    OpenedObject<MoRcCutView> view(drawing.cutView, AcDb::kForWrite);
    if (!view || view->setCutPlaneFull(plane, direction) != Acad::eOk) state.SkipWithError("the view was not cut");
  }
  if (rebar::bench::cutsInView(drawing) != count) state.SkipWithError("not every bar was cut");
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(CutViewSetPlaneFull)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

// How the work on bar rows grows with their size (the drawing of support/ConcreteDrawing.h:
// straight bars 100 apart along a path along Y, cut by the view at x = 500). Each benchmark
// runs at three sizes or more and prints its fitted growth exponent
// (support/GrowthExponent.h).
// - RowGripEnd: one row of N bars, its end grip dragged one spacing on and back (seen
//   edge-on, looking along the bars' X), which adds or takes a bar; the close tells the view,
//   whose row cut follows.
// - RowMakeCut: one row of N bars told to the view for the first time: the view makes the
//   row cut, placing every bar.
// - RowsBuild: N rows of 10 bars placed one by one, each told to the view, which cuts it.
// - RowsMoveAllInWindow: MOVE of every row and row cut picked by a window.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "base/AcArray.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "ed/EdHost.h"
#include "support/CommandScript.h"
#include "support/ConcreteDrawing.h"
#include "support/KeptUntilExit.h"

namespace {

using rebar::bench::ConcreteDrawing;

constexpr int kBarsPerRow = 10;
constexpr double kRowSpacing = 2000.0;

// One row of `count` bars, built once per count and kept for the process (its cut made); the
// working database is set to it.
ConcreteDrawing& rowDrawing(int count) {
  static auto& drawings = rebar::bench::keptUntilExit<std::map<int, std::unique_ptr<ConcreteDrawing>>>();
  std::unique_ptr<ConcreteDrawing>& drawing = drawings[count];
  if (!drawing) {
    drawing = rebar::bench::newConcreteDrawing();
    rebar::bench::placeRow(*drawing, count, AcGePoint3d::kOrigin);
  }
  rebar::bench::makeWorking(drawing.get());
  return *drawing;
}

// `count` rows of kBarsPerRow bars side by side along X.
void placeRows(ConcreteDrawing& drawing, int count) {
  for (int i = 0; i < count; ++i) {
    rebar::bench::placeRow(drawing, kBarsPerRow, AcGePoint3d(0.0, kRowSpacing * i, 0.0));
  }
}

ConcreteDrawing& rowsDrawing(int count) {
  static auto& drawings = rebar::bench::keptUntilExit<std::map<int, std::unique_ptr<ConcreteDrawing>>>();
  std::unique_ptr<ConcreteDrawing>& drawing = drawings[count];
  if (!drawing) {
    drawing = rebar::bench::newConcreteDrawing();
    placeRows(*drawing, count);
  }
  rebar::bench::makeWorking(drawing.get());
  return *drawing;
}

// The current view looks along the bars (X): the row is seen edge-on, its grips are its
// start (0), its end (1) and its middle (2). The view before is restored on leaving.
class EdgeOnView {
 public:
  EdgeOnView() : before_(cadhost::ed::currentView()) {
    cadhost::ed::ViewState view = before_;
    view.direction = AcGeVector3d::kXAxis;
    cadhost::ed::setCurrentView(view);
  }
  ~EdgeOnView() { cadhost::ed::setCurrentView(before_); }
  EdgeOnView(const EdgeOnView&) = delete;
  EdgeOnView& operator=(const EdgeOnView&) = delete;

 private:
  cadhost::ed::ViewState before_;
};

void RowGripEnd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ConcreteDrawing& drawing = rowDrawing(count);
  const EdgeOnView edgeOn;
  AcDbIntArray endGrip;
  endGrip.append(1);
  bool there = true;
  Acad::ErrorStatus worst = Acad::eOk;
  for (auto _ : state) {
    OpenedObject<MoRcBarRowReference> row(drawing.bars.front(), AcDb::kForWrite);
    const Acad::ErrorStatus status = row->moveGripPointsAt(endGrip, AcGeVector3d(0.0, there ? 100.0 : -100.0, 0.0));
    if (status != Acad::eOk) worst = status;
    there = !there;
  }
  if (worst != Acad::eOk) state.SkipWithError("the grip move was refused");
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RowGripEnd)->Arg(300)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

void RowMakeCut(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  int cuts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<ConcreteDrawing> drawing = rebar::bench::newConcreteDrawing();
    const AcDbObjectId row = rebar::bench::placeRow(*drawing, count, AcGePoint3d::kOrigin, /*tell=*/false);
    state.ResumeTiming();
    rebar::bench::tellView(row);
    state.PauseTiming();
    cuts = rebar::bench::cutsInView(*drawing);
    rebar::bench::makeWorking(nullptr);
    drawing.reset();
    state.ResumeTiming();
  }
  if (cuts != 1) state.SkipWithError("the view made no row cut");
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RowMakeCut)->Arg(300)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

void RowsBuild(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  int cuts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<ConcreteDrawing> drawing = rebar::bench::newConcreteDrawing();
    state.ResumeTiming();
    placeRows(*drawing, count);
    state.PauseTiming();
    cuts = rebar::bench::cutsInView(*drawing);
    rebar::bench::makeWorking(nullptr);
    drawing.reset();
    state.ResumeTiming();
  }
  if (cuts != count) state.SkipWithError("the view did not cut every row");
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RowsBuild)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void RowsMoveAllInWindow(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  rowsDrawing(count);
  bool there = true;
  for (auto _ : state) {
    if (!rebar::bench::runScript(
            {L"MOVE", L"W", L"-100000,-100000", L"100000,3000000", L"", L"0,0", there ? L"10,0" : L"-10,0"})) {
      state.SkipWithError("MOVE failed");
    }
    there = !there;
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RowsMoveAllInWindow)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

// One label for many bar cuts: makeString over the cuts of 1 000 placed bars of the three
// definitions of support/ConcreteDrawing.h, grouped by diameter and name (the counts summed)
// and by text (every cut's mask expanded to compare). Cuts per second.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "common/database/OpenedObject.h"
#include "concrete/cutview/MoRcCutView.h"
#include "description/entities/MaskLanguage.h"
#include "support/ConcreteDrawing.h"
#include "support/KeptUntilExit.h"

namespace {

using rebar::bench::ConcreteDrawing;

// The drawing of `count` bars with the ids of their cuts, built once per count.
struct DescribedCuts {
  std::unique_ptr<ConcreteDrawing> drawing;
  AcDbObjectIdArray cuts;
};

DescribedCuts& describedCuts(int count) {
  static auto& drawings = rebar::bench::keptUntilExit<std::map<int, DescribedCuts>>();
  DescribedCuts& described = drawings[count];
  if (!described.drawing) {
    described.drawing = rebar::bench::newConcreteDrawing();
    rebar::bench::placeBars(*described.drawing, count);
    OpenedObject<MoRcCutView> view(described.drawing->cutView, AcDb::kForRead);
    if (view) view->barCutIds(described.cuts);
  }
  rebar::bench::makeWorking(described.drawing.get());
  return described;
}

void labelCuts(benchmark::State& state, const wchar_t* mask) {
  const int count = static_cast<int>(state.range(0));
  DescribedCuts& described = describedCuts(count);
  if (described.cuts.length() != count) state.SkipWithError("the view did not cut every bar");
  for (auto _ : state) {
    OwnedText label;
    makeString(mask, label, described.cuts, /*description=*/nullptr);
    if (!label) state.SkipWithError("no label");
    benchmark::DoNotOptimize(label);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void MaskLabelByDiameter(benchmark::State& state) { labelCuts(state, L"&N&P&S&D1"); }
BENCHMARK(MaskLabelByDiameter)->Arg(1000)->Unit(benchmark::kMillisecond);

void MaskLabelByText(benchmark::State& state) { labelCuts(state, L"&N&P&S&D1 \u00e1 &A1 mm, &L1"); }
BENCHMARK(MaskLabelByText)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

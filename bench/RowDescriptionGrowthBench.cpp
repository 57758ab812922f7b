// How the row description grows with the bars of the row it describes, and how the picking and
// ordering of plain cuts into a row grow with the cuts (support/DescribedDrawing.h: straight
// bars 100 apart along Y, the view's section laid into the drawing's plane). Each benchmark
// gives its N (state.SetComplexityN); rebar_bench prints the growth exponents.
// - RowDescQuietly: CRowDescCreator::createQuietly over the row cut of one row of N bars
//   (N = 1 000 .. 64 000): the splitting into segments, the runs, the dimension and its run
//   descriptions, as the automatic description makes them. Goal: exponent at most 1.1.
// - RowDescCommand: MORCRDC by script over the same row: the row cut picked, its row dialog
//   shown, the dimension dragged into place and its run description placed. Goal: at most 1.1.
// - RowDescPickMatchingCuts: pickMatchingCuts of N plain cuts of one bar definition (N = 1 000
//   .. 16 000), all selected by a window. Goal: n log n (an exponent near 1).
// - RowDescSortCuts: sortCuts of those N cuts, given in a shuffled order. Goal: n log n.
// What a run made is taken away again, untimed, so every run meets the same drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "ed/EdHost.h"
#include "ed/input/InputQueue.h"
#include "support/ConcreteDrawing.h"
#include "support/DescribedDrawing.h"
#include "support/KeptUntilExit.h"

namespace {

using rebar::bench::ConcreteDrawing;

// The height of the view the picks are made in.
constexpr double kViewHeight = 3000.0;

struct HeldDrawing {
  std::unique_ptr<ConcreteDrawing> drawing;
  std::unique_ptr<cadhost::ap::ScopedDocument> document;
  std::vector<AcDbObjectId> cuts;  // by bar or row
};

// Makes the drawing working and current in a document of its own.
HeldDrawing& show(HeldDrawing& held) {
  rebar::bench::makeWorking(held.drawing.get());
  held.document.reset();
  held.document = std::make_unique<cadhost::ap::ScopedDocument>(held.drawing->db.get());
  return held;
}

// One row of `bars` bars and its row cut, built once per count and kept for the process.
HeldDrawing& rowDrawing(int bars) {
  static auto& drawings = rebar::bench::keptUntilExit<std::map<int, HeldDrawing>>();
  HeldDrawing& held = drawings[bars];
  if (!held.drawing) {
    rebar::bench::loadDescriptionCommands();
    held.drawing = rebar::bench::newRowDrawing(bars);
    held.cuts = rebar::bench::cutsByBar(*held.drawing);
  }
  return show(held);
}

// `count` straight bars of one definition, their cuts after them, built once per count.
HeldDrawing& plainCutsDrawing(int count) {
  static auto& drawings = rebar::bench::keptUntilExit<std::map<int, HeldDrawing>>();
  HeldDrawing& held = drawings[count];
  if (!held.drawing) {
    rebar::bench::loadDescriptionCommands();
    held.drawing = rebar::bench::newBarsThenCuts(count, /*shapes=*/1);
    held.cuts = rebar::bench::cutsByBar(*held.drawing);
  }
  return show(held);
}

// Erases the row dimensions made since model space held `before` entities, with their
// descriptions. False when none was made.
bool eraseMadeDimensions(int before) {
  const std::vector<AcDbObjectId> made = rebar::bench::modelSpaceFrom(before);
  bool dimension = false;
  for (const AcDbObjectId& id : made) {
    OpenedObject<AcDbEntity> entity(id, AcDb::kForWrite);
    if (!entity) continue;
    dimension = dimension || MoShBarRowDimension::cast(entity.get()) != nullptr;
    entity->erase();
  }
  return dimension;
}

void RowDescQuietly(benchmark::State& state) {
  const int bars = static_cast<int>(state.range(0));
  HeldDrawing& held = rowDrawing(bars);
  const AcDbObjectId rowCut = held.cuts.front();
  const int before = rebar::bench::modelSpaceCount();
  for (auto _ : state) {
    AcDbObjectId dimension;
    Acad::ErrorStatus made = Acad::eOk;
    {
      CRowDescCreator creator;
      made = creator.createQuietly(rowCut, dimension, /*minimumBars=*/3, /*foldSchemes=*/false, nullptr);
    }
    state.PauseTiming();
    const bool erased = eraseMadeDimensions(before);
    state.ResumeTiming();
    if (made != Acad::eOk || dimension.isNull() || !erased) {
      state.SkipWithError("no row dimension made");
      break;
    }
  }
  state.SetComplexityN(bars);
}
BENCHMARK(RowDescQuietly)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);

void RowDescCommand(benchmark::State& state) {
  const int bars = static_cast<int>(state.range(0));
  HeldDrawing& held = rowDrawing(bars);
  const AcDbObjectId rowCut = held.cuts.front();
  // The first bar's place in the view: the row runs along X from there.
  const AcGePoint3d first = rebar::bench::labelPointOf(rowCut);
  rebar::bench::zoomTo(first, kViewHeight);
  const std::vector<std::wstring> script = {L"MORCRDC", rebar::bench::scriptPoint(first),
                                            rebar::bench::scriptPoint(first + AcGeVector3d(0.0, -300.0, 0.0)),
                                            rebar::bench::scriptPoint(first + AcGeVector3d(0.0, -500.0, 0.0))};
  const int before = rebar::bench::modelSpaceCount();
  // One run first, untimed: what the first command after building the drawing does once (the
  // host's pick index of model space) is not measured.
  if (!rebar::bench::runScriptLines(script) || !eraseMadeDimensions(before)) {
    state.SkipWithError("MORCRDC made no row dimension");
    return;
  }
  for (auto _ : state) {
    const bool ran = rebar::bench::runScriptLines(script);
    state.PauseTiming();
    const bool erased = eraseMadeDimensions(before);
    state.ResumeTiming();
    if (!ran || !erased) {
      state.SkipWithError(!ran ? "MORCRDC failed" : "no row dimension made");
      break;
    }
  }
  state.SetComplexityN(bars);
}
BENCHMARK(RowDescCommand)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);

// A window around every cut of the drawing of `count` bars.
std::vector<std::wstring> windowAroundCuts(int count) {
  return {L"W", rebar::bench::scriptPoint(AcGePoint3d(-100.0, -100.0, 0.0)),
          rebar::bench::scriptPoint(AcGePoint3d(100.0 * count, 100.0, 0.0)), L""};
}

void RowDescPickMatchingCuts(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  HeldDrawing& held = plainCutsDrawing(count);
  const std::vector<std::wstring> window = windowAroundCuts(count);
  for (auto _ : state) {
    CRowDescCreator creator;
    state.PauseTiming();
    const bool started = creator.startFromCut(held.cuts.front()) == Acad::eOk;
    cadhost::ed::input::clearPromptLog();
    for (const std::wstring& line : window) cadhost::ed::input::pushScriptLine(line);
    state.ResumeTiming();
    const Acad::ErrorStatus picked = creator.pickMatchingCuts();
    if (!started || picked != Acad::eOk || creator.cuts().length() != count) {
      state.SkipWithError("the window did not pick every cut");
      break;
    }
  }
  state.SetComplexityN(count);
}
BENCHMARK(RowDescPickMatchingCuts)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void RowDescSortCuts(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  HeldDrawing& held = plainCutsDrawing(count);
  AcDbObjectIdArray shuffled;
  {
    std::vector<AcDbObjectId> cuts = held.cuts;
    std::shuffle(cuts.begin(), cuts.end(), std::mt19937(count));
    for (const AcDbObjectId& id : cuts) shuffled.append(id);
  }
  for (auto _ : state) {
    CRowDescCreator creator;
    state.PauseTiming();
    creator.cuts() = shuffled;
    state.ResumeTiming();
    creator.sortCuts();
    if (creator.cuts().length() != count) {
      state.SkipWithError("cuts lost");
      break;
    }
  }
  state.SetComplexityN(count);
}
BENCHMARK(RowDescSortCuts)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

// How the automatic description (MORCAUC) grows with the cuts of the area it describes, run on
// the command line by script as a user runs it: N plain cuts inside a rectangle (N = 250 ..
// 4 000; support/DescribedDrawing.h: a wall seen in section, the cuts in two faces 100 apart
// along it), the dialog answered (every category, rows of at least 3 bars, angle 0), the
// descriptions laid out in the free cells around the area. Each benchmark gives its N
// (state.SetComplexityN); rebar_bench prints the growth exponents.
// - DescAutoArea: in a drawing that also holds 10 N bars with their cuts further along the wall,
//   outside the area. Goal: exponent at most 1.3 (n log n in the cuts of the area).
// - DescAutoAreaAlone: the same area in a drawing of its N bars only; against DescAutoArea, what
//   the objects outside the area cost.
// - DescAutoHostSelection: the host's crossing-polygon selection of the area alone ("_CP", as
//   the command selects), in the drawing of DescAutoArea: what the objects outside may cost.
// Every cut of the area has a label point of its own: the crossing removal's n * n + 1 passes
// over items that share one label point (kept by rule) are not part of these figures.
// The command's undo group is taken back by U, untimed, so every run meets the same drawing; a
// first run, untimed, leaves out what the first command after building does once (the host's
// pick index).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ap/ApHost.h"
#include "base/AcDbResbuf.h"
#include "ed/input/AcEdSelectionSets.h"
#include "support/CommandScript.h"
#include "support/ConcreteDrawing.h"
#include "support/DescribedDrawing.h"
#include "support/KeptUntilExit.h"

namespace {

using rebar::bench::ConcreteDrawing;

// Bars outside the area for each bar inside.
constexpr int kOutsidePerInside = 10;
// The rectangle's margin around the cuts of the area.
constexpr double kMargin = 60.0;
constexpr double kSpacing = 100.0;
constexpr double kFaceDistance = 250.0;

struct WallDrawing {
  std::unique_ptr<ConcreteDrawing> drawing;
  std::unique_ptr<cadhost::ap::ScopedDocument> document;
};

// The wall of `inside` bars in the area and `outside` beyond it, built once per pair and kept
// for the process; the working database and the current document are set to it.
WallDrawing& wallDrawing(int inside, int outside) {
  static auto& drawings = rebar::bench::keptUntilExit<std::map<std::pair<int, int>, WallDrawing>>();
  WallDrawing& held = drawings[{inside, outside}];
  if (!held.drawing) {
    rebar::bench::loadDescriptionCommands();
    held.drawing = rebar::bench::newWallDrawing(inside, outside);
  }
  rebar::bench::makeWorking(held.drawing.get());
  held.document.reset();
  held.document = std::make_unique<cadhost::ap::ScopedDocument>(held.drawing->db.get());
  return held;
}

// The rectangle around the cuts of the area of `inside` bars.
std::pair<AcGePoint3d, AcGePoint3d> areaOf(int inside) {
  return {AcGePoint3d(-kMargin, -kMargin, 0.0),
          AcGePoint3d(kSpacing * ((inside - 1) / 2) + kMargin, kFaceDistance + kMargin, 0.0)};
}

// MORCAUC over the area, its dialog answered; then its U, untimed. Null when the command ran
// and laid out descriptions, else what went wrong.
const char* describeArea(benchmark::State* state, int inside) {
  const auto [from, to] = areaOf(inside);
  const int before = rebar::bench::modelSpaceCount();
  const bool ran = rebar::bench::runScriptLines(
      {L"MORCAUC", rebar::bench::scriptPoint(from), rebar::bench::scriptPoint(to), L"::check 131 1004 1",
       L"::check 131 1005 1", L"::check 131 1006 1", L"::check 131 1007 1", L"::check 131 1008 1",
       L"::text 131 1039 3", L"::text 131 1014 0", L"::click 131 1"});
  if (state != nullptr) state->PauseTiming();
  const int made = rebar::bench::modelSpaceCount() - before;
  const bool undone = rebar::bench::runScript({L"U"});
  if (state != nullptr) state->ResumeTiming();
  if (!ran) return "MORCAUC failed";
  if (made <= 0) return "no description laid out";
  return undone ? nullptr : "U failed";
}

void measureArea(benchmark::State& state, int inside, int outside) {
  wallDrawing(inside, outside);
  rebar::bench::zoomTo(AcGePoint3d(kSpacing * inside / 4.0, kFaceDistance / 2.0, 0.0), kSpacing * inside / 2.0);
  if (const char* error = describeArea(nullptr, inside)) {
    state.SkipWithError(error);
    return;
  }
  for (auto _ : state) {
    if (const char* error = describeArea(&state, inside)) {
      state.SkipWithError(error);
      break;
    }
  }
  state.SetComplexityN(inside);
}

void DescAutoArea(benchmark::State& state) {
  const int inside = static_cast<int>(state.range(0));
  measureArea(state, inside, kOutsidePerInside * inside);
}
BENCHMARK(DescAutoArea)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void DescAutoAreaAlone(benchmark::State& state) {
  const int inside = static_cast<int>(state.range(0));
  measureArea(state, inside, 0);
}
BENCHMARK(DescAutoAreaAlone)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void DescAutoHostSelection(benchmark::State& state) {
  const int inside = static_cast<int>(state.range(0));
  wallDrawing(inside, kOutsidePerInside * inside);
  const auto [from, to] = areaOf(inside);
  ads_point corners[4] = {{from.x, from.y, 0.0}, {to.x, from.y, 0.0}, {to.x, to.y, 0.0}, {from.x, to.y, 0.0}};
  resbuf* points =
      acutBuildList(RT3DPOINT, corners[0], RT3DPOINT, corners[1], RT3DPOINT, corners[2], RT3DPOINT, corners[3], RTNONE);
  for (auto _ : state) {
    ads_name set{};
    if (acedSSGet(L"_CP", points, nullptr, nullptr, set) != RTNORM) {
      state.SkipWithError("nothing selected");
      break;
    }
    acedSSFree(set);
  }
  acutRelRb(points);
  state.SetComplexityN(inside);
}
BENCHMARK(DescAutoHostSelection)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

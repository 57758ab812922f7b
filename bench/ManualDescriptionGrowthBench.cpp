// How the manual and semi-automatic descriptions grow with the drawing they work in: N placed
// bars with their cuts in one view (N = 1 000 .. 30 000; support/DescribedDrawing.h: every cut
// after every bar in model space), each command run on the command line by script as a user
// runs it, its modeless dialog shown, the view zoomed in on the picked cuts. A command costs
// what it touches: its growth exponent should stay near 0 (goal: at most 0.3). Measured: about
// 0.25 for MORCMUC and 0.15 for MORCSUC (CPU), from two passes over model space: the readiness
// walk (src/description/commands/utilities/DescriptionReadiness.cpp) and the undo record of model
// space, which writes its whole list of entities when the description is appended. Each benchmark
// gives its N (state.SetComplexityN); rebar_bench prints the growth exponents.
// - DescManualTwoCuts: MORCMUC picks the cut of the middle bar, adds the cut of the bar three
//   further (the same position number), Enter, places the description at angle 0, closes its
//   content dialog; Enter at the next pick ends the command.
// - DescSemiAutoWindow: MORCSUC picks the cut of the middle bar, then a window over the cuts of
//   50 bars around it (17 of its number), and places the description as above.
// - DescReadinessWalk: the readiness check each description command starts with (whether model
//   space holds a cut to describe) alone: it meets every bar before the first cut. The two
//   commands' column walk_share gives its time over the command's.
// The description a run made is taken back by U, untimed, so every run meets the same drawing.
// What still grows with the drawing: the readiness walk (its share in walk_share), the undo
// record of model space's list when the description is appended, and the host's comparison of
// model space's list after the command (each a pass over ids, without opening the entities).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ap/ApHost.h"
#include "description/commands/utilities/DescriptionUtilities.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "support/CommandScript.h"
#include "support/ConcreteDrawing.h"
#include "support/DescribedDrawing.h"
#include "support/KeptUntilExit.h"

namespace {

using rebar::bench::ConcreteDrawing;

// Bars around the middle one that the semi-automatic window covers.
constexpr int kWindowBars = 50;
// The height of the view the picks are made in (30 bars of the drawing).
constexpr double kViewHeight = 3000.0;

struct ManualDrawing {
  std::unique_ptr<ConcreteDrawing> drawing;
  std::unique_ptr<cadhost::ap::ScopedDocument> document;
  std::vector<AcDbObjectId> cuts;  // by bar
};

// The point where the description is placed: right of the cut.
std::wstring placeBeside(AcDbObjectId cut) {
  AcGePoint3d point = rebar::bench::labelPointOf(cut);
  point.x += 500.0;
  return rebar::bench::scriptPoint(point);
}

// The script of MORCMUC over two cuts, the description placed right of the first.
std::vector<std::wstring> describeTwoCuts(AcDbObjectId first, AcDbObjectId second) {
  return {L"MORCMUC", rebar::bench::scriptPoint(rebar::bench::labelPointOf(first)),
          rebar::bench::scriptPoint(rebar::bench::labelPointOf(second)), L"", placeBeside(first), L"0",
          L"::click 173 1", L""};
}

// The drawing of `count` bars, built once per count and kept for the process; the working
// database and the current document are set to it. The first two cuts of one number get a
// description by MORCMUC when it is built, so that the description layers exist, as in any
// drawing after its first description.
ManualDrawing& manualDrawing(int count) {
  static auto& drawings = rebar::bench::keptUntilExit<std::map<int, ManualDrawing>>();
  ManualDrawing& made = drawings[count];
  const bool built = made.drawing != nullptr;
  if (!built) {
    rebar::bench::loadDescriptionCommands();
    made.drawing = rebar::bench::newBarsThenCuts(count);
    made.cuts = rebar::bench::cutsByBar(*made.drawing);
  }
  rebar::bench::makeWorking(made.drawing.get());
  made.document.reset();
  made.document = std::make_unique<cadhost::ap::ScopedDocument>(made.drawing->db.get());
  if (!built) {
    rebar::bench::zoomTo(rebar::bench::labelPointOf(made.cuts[0]), kViewHeight);
    rebar::bench::runScriptLines(describeTwoCuts(made.cuts[0], made.cuts[3]));
  }
  return made;
}

// The middle bar's index, a multiple of 3 so that it and the bar three further share a number.
std::size_t middleBar(int count) { return static_cast<std::size_t>(count / 2 / 3 * 3); }

// Runs the command's script; the description it made is taken back by U, untimed. Null when
// the command ran and made a description of `described` objects (the last entity), else what
// went wrong.
// `seconds` gets the command's time.
const char* runAndUndo(benchmark::State* state, const std::vector<std::wstring>& script, int described,
                       double& seconds) {
  cadhost::ed::clearPrintedText();
  cadhost::ed::input::clearPromptLog();
  for (const std::wstring& line : script) cadhost::ed::input::pushScriptLine(line);
  const auto start = std::chrono::steady_clock::now();
  const cadhost::ed::commands::CommandLineSummary summary = cadhost::ed::commands::runCommandLine();
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (state != nullptr) state->PauseTiming();
  const bool ran = summary.failed == 0 && summary.unknown == 0 && cadhost::ed::input::pendingCount() == 0;
  const int made = rebar::bench::describedByLastEntity();
  const bool undone = rebar::bench::runScript({L"U"});
  if (state != nullptr) state->ResumeTiming();
  if (!ran) return "the command failed";
  if (made != described) return "not the description expected";
  return undone ? nullptr : "U failed";
}

// The time of the readiness walk each command starts with, the mean of `runs` walks.
double readinessWalkSeconds(int runs) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    if (ModelSpaceHasCuts(/*plainCuts=*/true, /*rowCuts=*/true) != CutsFound::kFound) return 0.0;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

// Measures the command: one run first, untimed, so that what the first command after building
// the drawing does once (the host's pick index of model space) is not measured. The counter
// walk_share gives the readiness walk's time over the command's.
void measure(benchmark::State& state, const std::vector<std::wstring>& script, int described) {
  double seconds = 0.0;
  if (const char* error = runAndUndo(nullptr, script, described, seconds)) {
    state.SkipWithError(error);
    return;
  }
  double total = 0.0;
  for (auto _ : state) {
    if (const char* error = runAndUndo(&state, script, described, seconds)) {
      state.SkipWithError(error);
      break;
    }
    total += seconds;
  }
  if (state.iterations() > 0 && total > 0.0) {
    state.counters["walk_share"] = readinessWalkSeconds(20) / (total / static_cast<double>(state.iterations()));
  }
  state.SetComplexityN(state.range(0));
}

void DescManualTwoCuts(benchmark::State& state) {
  ManualDrawing& made = manualDrawing(static_cast<int>(state.range(0)));
  const std::size_t middle = middleBar(static_cast<int>(state.range(0)));
  const AcDbObjectId first = made.cuts[middle];
  const AcDbObjectId second = made.cuts[middle + 3];
  rebar::bench::zoomTo(rebar::bench::labelPointOf(first), kViewHeight);
  measure(state, describeTwoCuts(first, second), 2);
}
BENCHMARK(DescManualTwoCuts)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

void DescSemiAutoWindow(benchmark::State& state) {
  ManualDrawing& made = manualDrawing(static_cast<int>(state.range(0)));
  const std::size_t middle = middleBar(static_cast<int>(state.range(0)));
  const AcDbObjectId first = made.cuts[middle];
  const AcGePoint3d low = rebar::bench::labelPointOf(made.cuts[middle - kWindowBars / 2]);
  const AcGePoint3d high = rebar::bench::labelPointOf(made.cuts[middle + kWindowBars / 2 - 1]);
  const AcGePoint3d from(std::min(low.x, high.x) - 50.0, std::min(low.y, high.y) - 50.0, 0.0);
  const AcGePoint3d to(std::max(low.x, high.x) + 50.0, std::max(low.y, high.y) + 50.0, 0.0);
  rebar::bench::zoomTo(rebar::bench::labelPointOf(first), kViewHeight);
  measure(state,
          {L"MORCSUC", rebar::bench::scriptPoint(rebar::bench::labelPointOf(first)), L"W",
           rebar::bench::scriptPoint(from), rebar::bench::scriptPoint(to), L"", placeBeside(first), L"0",
           L"::click 173 1", L""},
          (kWindowBars + 2) / 3);
}
BENCHMARK(DescSemiAutoWindow)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

void DescReadinessWalk(benchmark::State& state) {
  manualDrawing(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (ModelSpaceHasCuts(/*plainCuts=*/true, /*rowCuts=*/true) != CutsFound::kFound) {
      state.SkipWithError("no cut found");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(DescReadinessWalk)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

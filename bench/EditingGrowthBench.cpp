// How editing a drawing of N lines grows with N, through the host's command line as a user
// (or a script) drives it. Each benchmark gives its N (state.SetComplexityN) at sizes 10 000,
// 30 000 and 100 000, and rebar_bench prints the fitted growth exponent after the table
// (support/GrowthExponent.h): near 1 for work over every line, near 0 for work on one line.
// - EditSelectAll: "Select objects:" answered with ALL and Enter (acedSSGet); the set freed.
// - EditListAll: LIST ALL; the printed text is emptied between runs (a null sink).
// - EditEraseAll / EditUndoEraseAll: ERASE ALL, and the U that brings the lines back (each
//   timed alone, the other step untimed).
// - EditMoveByHandle: 20 MOVEs of one line picked by its handle, in a drawing made by an
//   ARRAY of that line.
// - EditPickAtPoint: a pick at a point on one line (acedSSGet with the point), the drawing
//   drawn for picks once beforehand.
// - EditMovePickedAtPoint: a MOVE of one line picked at a point on it, and one back.
// - EditRegenerate: a regeneration of the standard drawing of N entities (lines, circles,
//   texts, closed polylines) into its display list, for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbLine.h"
#include "display/DisplayList.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/AcEdSelectionSets.h"
#include "ed/input/InputQueue.h"
#include "support/StandardDrawing.h"

namespace {

constexpr double kSpacing = 10.0;
constexpr int kColumns = 100;

// A fresh drawing as the working database, the editor at its start state.
class EditingDrawing {
 public:
  EditingDrawing() {
    cadhost::ed::resetScriptsAndRecords();
    database_ = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(database_.get());
  }
  ~EditingDrawing() {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    cadhost::ed::resetScriptsAndRecords();
  }
  EditingDrawing(const EditingDrawing&) = delete;
  EditingDrawing& operator=(const EditingDrawing&) = delete;

  // N lines of length 5 on a grid of 100 columns, 10 units apart; the first line's id.
  AcDbObjectId addLines(int count) {
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, database_->modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId first;
    for (int i = 0; i < count; ++i) {
      const double x = (i % kColumns) * kSpacing, y = (i / kColumns) * kSpacing;
      auto* line = new AcDbLine(AcGePoint3d(x, y, 0.0), AcGePoint3d(x + 5.0, y, 0.0));
      AcDbObjectId id;
      space->appendAcDbEntity(id, line);
      line->close();
      if (i == 0) first = id;
    }
    space->close();
    return first;
  }

  // Runs the script lines on the command line; false when a command failed.
  static bool run(std::initializer_list<std::wstring> lines) {
    for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
    return cadhost::ed::commands::runCommandLine().failed == 0;
  }

 private:
  std::unique_ptr<AcDbDatabase> database_;
};

int size(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void EditSelectAll(benchmark::State& state) {
  EditingDrawing drawing;
  drawing.addLines(size(state));
  for (auto _ : state) {
    cadhost::ed::input::pushScriptLine(L"ALL");
    cadhost::ed::input::pushScriptLine(L"");
    ads_name set;
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, set) != RTNORM) state.SkipWithError("nothing selected");
    acedSSFree(set);
    cadhost::ed::clearPrintedText();
    cadhost::ed::input::clearPromptLog();
  }
  state.SetComplexityN(state.range(0));
}

void EditListAll(benchmark::State& state) {
  EditingDrawing drawing;
  drawing.addLines(size(state));
  for (auto _ : state) {
    EditingDrawing::run({L"LIST", L"ALL", L""});
    state.PauseTiming();
    cadhost::ed::clearPrintedText();
    cadhost::ed::input::clearPromptLog();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void EditEraseAll(benchmark::State& state) {
  EditingDrawing drawing;
  drawing.addLines(size(state));
  for (auto _ : state) {
    EditingDrawing::run({L"ERASE", L"ALL", L""});
    state.PauseTiming();
    EditingDrawing::run({L"U"});
    cadhost::ed::clearPrintedText();
    cadhost::ed::input::clearPromptLog();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void EditUndoEraseAll(benchmark::State& state) {
  EditingDrawing drawing;
  drawing.addLines(size(state));
  for (auto _ : state) {
    state.PauseTiming();
    EditingDrawing::run({L"ERASE", L"ALL", L""});
    state.ResumeTiming();
    EditingDrawing::run({L"U"});
    state.PauseTiming();
    cadhost::ed::clearPrintedText();
    cadhost::ed::input::clearPromptLog();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void EditMoveByHandle(benchmark::State& state) {
  EditingDrawing drawing;
  const AcDbObjectId first = drawing.addLines(1);
  const std::wstring rows = std::to_wstring(size(state) / kColumns);
  if (!EditingDrawing::run({L"ARRAY", L"#" + std::wstring(first.handle().text()), L"", L"R", rows,
                            std::to_wstring(kColumns), std::to_wstring(kSpacing), std::to_wstring(kSpacing)})) {
    state.SkipWithError("ARRAY failed");
  }
  cadhost::ed::clearPrintedText();
  cadhost::ed::input::clearPromptLog();
  const std::wstring pick = L"#" + std::wstring(first.handle().text());
  for (auto _ : state) {
    for (int move = 0; move < 20; ++move) {
      if (!EditingDrawing::run({L"MOVE", pick, L"", L"0,0", move % 2 == 0 ? L"1,0" : L"-1,0"})) state.SkipWithError("MOVE failed");
    }
    state.PauseTiming();
    cadhost::ed::clearPrintedText();
    cadhost::ed::input::clearPromptLog();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void EditPickAtPoint(benchmark::State& state) {
  EditingDrawing drawing;
  drawing.addLines(size(state));
  // A line in the middle of the drawing.
  const int middle = size(state) / 2;
  ads_point point = {(middle % kColumns) * kSpacing + 2.5, (middle / kColumns) * kSpacing, 0.0};
  ads_name warm;
  if (acedSSGet(nullptr, point, nullptr, nullptr, warm) == RTNORM) acedSSFree(warm);
  for (auto _ : state) {
    ads_name set;
    if (acedSSGet(nullptr, point, nullptr, nullptr, set) != RTNORM) state.SkipWithError("nothing at the point");
    acedSSFree(set);
  }
  state.SetComplexityN(state.range(0));
}

void EditMovePickedAtPoint(benchmark::State& state) {
  EditingDrawing drawing;
  drawing.addLines(size(state));
  const int middle = size(state) / 2;
  const double x = (middle % kColumns) * kSpacing + 2.5, y = (middle / kColumns) * kSpacing;
  const std::wstring at = std::to_wstring(x) + L"," + std::to_wstring(y);
  const std::wstring moved = std::to_wstring(x) + L"," + std::to_wstring(y + 1.0);
  EditingDrawing::run({L"MOVE", at, L"", L"0,0", L"0,1"});
  EditingDrawing::run({L"MOVE", moved, L"", L"0,0", L"0,-1"});
  for (auto _ : state) {
    if (!EditingDrawing::run({L"MOVE", at, L"", L"0,0", L"0,1"}) || !EditingDrawing::run({L"MOVE", moved, L"", L"0,0", L"0,-1"})) {
      state.SkipWithError("MOVE failed");
    }
    state.PauseTiming();
    cadhost::ed::clearPrintedText();
    cadhost::ed::input::clearPromptLog();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void EditRegenerate(benchmark::State& state) {
  const std::unique_ptr<AcDbDatabase> database = rebar::bench::buildStandardDrawing(size(state));
  for (auto _ : state) benchmark::DoNotOptimize(cadhost::gi::regenerate(database.get()).items.size());
  state.SetComplexityN(state.range(0));
}

#define EDITING_SIZES ->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(EditSelectAll) EDITING_SIZES;
BENCHMARK(EditListAll) EDITING_SIZES;
BENCHMARK(EditEraseAll) EDITING_SIZES;
BENCHMARK(EditUndoEraseAll) EDITING_SIZES;
BENCHMARK(EditMoveByHandle) EDITING_SIZES;
BENCHMARK(EditPickAtPoint) EDITING_SIZES;
BENCHMARK(EditMovePickedAtPoint) EDITING_SIZES;
BENCHMARK(EditRegenerate) EDITING_SIZES;

}  // namespace

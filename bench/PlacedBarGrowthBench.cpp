// How the work on a drawing of N placed bars with their cuts in one view grows with N (the
// drawing of support/ConcreteDrawing.h: three shapes in turn, each bar cut by the view). Each
// benchmark runs at three sizes or more and prints its fitted growth exponent
// (support/GrowthExponent.h); work that costs what it touches grows with exponent 1 for the
// whole drawing and about 0 for one bar.
// - BarsBuild: the N bars placed one by one, each told to the view, which makes its cut.
// - BarsSave / BarsOpen: the drawing saved to and read from the binary drawing file.
// - BarsRegenerate: model space drawn into a display list; BarsSvg: that list written as SVG.
// - BarsMoveOne: MOVE of one bar picked by handle, on the command line (there and back).
// - BarsMoveAllInWindow: MOVE of every bar and cut picked by a window; BarsUndo: U of that.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <streambuf>

#include "db/AcDbDatabase.h"
#include "display/DisplayList.h"
#include "display/SvgWriter.h"
#include "support/CommandScript.h"
#include "support/ConcreteDrawing.h"
#include "support/KeptUntilExit.h"

namespace {

using rebar::bench::ConcreteDrawing;

// A window around every bar and cut of the drawings here.
constexpr const wchar_t* kWindowFrom = L"-100000,-100000";
constexpr const wchar_t* kWindowTo = L"100000,3100000";

// The drawing of `count` bars, built once per count and kept for the process; the working
// database is set to it.
ConcreteDrawing& barDrawing(int count) {
  static auto& drawings = rebar::bench::keptUntilExit<std::map<int, std::unique_ptr<ConcreteDrawing>>>();
  std::unique_ptr<ConcreteDrawing>& drawing = drawings[count];
  if (!drawing) {
    drawing = rebar::bench::newConcreteDrawing();
    rebar::bench::placeBars(*drawing, count);
  }
  rebar::bench::makeWorking(drawing.get());
  return *drawing;
}

std::filesystem::path fileOf(int count) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rebar-growth-bench";
  std::filesystem::create_directories(folder);
  return folder / ("bars-" + std::to_string(count) + ".dwg");
}

// An output stream that drops what it is given.
class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

void BarsBuild(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  int cuts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<ConcreteDrawing> drawing = rebar::bench::newConcreteDrawing();
    state.ResumeTiming();
    rebar::bench::placeBars(*drawing, count);
    state.PauseTiming();
    cuts = rebar::bench::cutsInView(*drawing);
    rebar::bench::makeWorking(nullptr);
    drawing.reset();
    state.ResumeTiming();
  }
  if (cuts != count) state.SkipWithError("the view did not cut every bar");
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BarsBuild)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BarsSave(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ConcreteDrawing& drawing = barDrawing(count);
  const std::wstring path = fileOf(count).wstring();
  for (auto _ : state) {
    if (drawing.db->saveAs(path.c_str()) != Acad::eOk) state.SkipWithError("save failed");
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BarsSave)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BarsOpen(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::wstring path = fileOf(count).wstring();
  if (barDrawing(count).db->saveAs(path.c_str()) != Acad::eOk) state.SkipWithError("save failed");
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<AcDbDatabase>();
    state.ResumeTiming();
    if (db->readDwgFile(path.c_str()) != Acad::eOk) state.SkipWithError("open failed");
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  barDrawing(count);
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BarsOpen)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BarsRegenerate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ConcreteDrawing& drawing = barDrawing(count);
  for (auto _ : state) {
    cadhost::gi::DisplayList list = cadhost::gi::regenerate(drawing.db.get());
    benchmark::DoNotOptimize(list);
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BarsRegenerate)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BarsSvg(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ConcreteDrawing& drawing = barDrawing(count);
  const cadhost::gi::DisplayList list = cadhost::gi::regenerate(drawing.db.get());
  NullBuffer buffer;
  std::ostream out(&buffer);
  for (auto _ : state) cadhost::gi::writeSvg(list, out);
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BarsSvg)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BarsMoveOne(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ConcreteDrawing& drawing = barDrawing(count);
  const AcDbObjectId bar = drawing.bars[drawing.bars.size() / 2];
  bool there = true;
  for (auto _ : state) {
    if (!rebar::bench::runScript({L"MOVE", L"#{0}", L"", L"0,0", there ? L"0,10" : L"0,-10"}, bar)) {
      state.SkipWithError("MOVE failed");
    }
    there = !there;
  }
  state.SetComplexityN(count);
}
BENCHMARK(BarsMoveOne)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BarsMoveAllInWindow(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  barDrawing(count);
  bool there = true;
  for (auto _ : state) {
    if (!rebar::bench::runScript({L"MOVE", L"W", kWindowFrom, kWindowTo, L"", L"0,0", there ? L"10,0" : L"-10,0"})) {
      state.SkipWithError("MOVE failed");
    }
    there = !there;
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BarsMoveAllInWindow)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BarsUndo(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  barDrawing(count);
  for (auto _ : state) {
    state.PauseTiming();
    const bool moved = rebar::bench::runScript({L"MOVE", L"W", kWindowFrom, kWindowTo, L"", L"0,0", L"10,0"});
    state.ResumeTiming();
    if (!moved || !rebar::bench::runScript({L"U"})) state.SkipWithError("MOVE or U failed");
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BarsUndo)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

// How saving and picturing a drawing grow with the copies one run of the host made of a cut
// view: the example drawing (examples/formwork.dxf) opened with the applications loaded, its
// view "A" (#23) copied by ARRAY into N views, as a user's script does, then:
// - ViewsArraySave / ViewsArraySvg: the drawing saved in the binary form (to a null stream) /
//   regenerated and written as SVG, in the run that made the copies;
// - ViewsReopenedSave: the same drawing saved, read back into a fresh database and saved
//   again: what the editing run's save is held to (at most 1.5 times as long).
// Each gives its N (state.SetComplexityN) at N = 100 .. 1 000; rebar_bench prints the growth
// exponent after the table (support/GrowthExponent.h), at most 1.1 for all three.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "db/AcDbDatabase.h"
#include "display/DisplayList.h"
#include "display/SvgWriter.h"
#include "ed/EdHost.h"
#include "rx/AcRxDynamicLinker.h"
#include "support/CommandScript.h"

namespace {

// An output stream that drops what it is given.
class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// The example drawing with `views` views in all: the view copied by ARRAY in rows of ten.
std::unique_ptr<AcDbDatabase> arrayedExample(int views) {
  cadhost::ed::resetScriptsAndRecords();
  // The application and the companions it asks for register the classes (a repeat is a no-op).
  acrxDynamicLinker->loadApp(L"MoShDescription.arx", AcadApp::kOnLoadRequest, /*printit=*/false);
  auto db = std::make_unique<AcDbDatabase>();
  if (db->dxfIn(std::filesystem::path(REBAR_EXAMPLE_DRAWING).wstring().c_str()) != Acad::eOk) return nullptr;
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  const int columns = views / 10;
  if (!rebar::bench::runScript({L"ARRAY", L"#23", L"", L"R", L"10", std::to_wstring(columns), L"800", L"800"})) {
    return nullptr;
  }
  return db;
}

void ViewsArraySave(benchmark::State& state) {
  const int views = static_cast<int>(state.range(0));
  const std::unique_ptr<AcDbDatabase> db = arrayedExample(views);
  if (!db) return state.SkipWithError("the example drawing did not open or the ARRAY failed");
  NullBuffer sink;
  std::ostream out(&sink);
  for (auto _ : state) {
    if (db->saveAs(out) != Acad::eOk) state.SkipWithError("the save failed");
  }
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  state.SetComplexityN(views);
}

void ViewsArraySvg(benchmark::State& state) {
  const int views = static_cast<int>(state.range(0));
  const std::unique_ptr<AcDbDatabase> db = arrayedExample(views);
  if (!db) return state.SkipWithError("the example drawing did not open or the ARRAY failed");
  NullBuffer sink;
  std::ostream out(&sink);
  for (auto _ : state) cadhost::gi::writeSvg(cadhost::gi::regenerate(db.get()), out);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  state.SetComplexityN(views);
}

void ViewsReopenedSave(benchmark::State& state) {
  const int views = static_cast<int>(state.range(0));
  std::unique_ptr<AcDbDatabase> edited = arrayedExample(views);
  if (!edited) return state.SkipWithError("the example drawing did not open or the ARRAY failed");
  std::stringstream saved;
  if (edited->saveAs(saved) != Acad::eOk) return state.SkipWithError("the save failed");
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  edited.reset();
  auto db = std::make_unique<AcDbDatabase>();
  if (db->readDwgFile(saved, L"<saved>") != Acad::eOk) return state.SkipWithError("the saved drawing did not open");
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  NullBuffer sink;
  std::ostream out(&sink);
  for (auto _ : state) {
    if (db->saveAs(out) != Acad::eOk) state.SkipWithError("the save failed");
  }
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  state.SetComplexityN(views);
}

#define VIEW_SIZES ->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)
BENCHMARK(ViewsArraySave) VIEW_SIZES;
BENCHMARK(ViewsArraySvg) VIEW_SIZES;
BENCHMARK(ViewsReopenedSave) VIEW_SIZES;

}  // namespace

// How the work on a labelled drawing grows with its size N: N placed bars with their cuts in
// one view (support/ConcreteDrawing.h), a bar description on each bar cut, and N / 10 bar rows
// of five bars, each row's cut measured by a bar-row dimension carrying one line description.
// Each benchmark runs at N = 1 000, 3 000 and 10 000 (and 30 000 when REBAR_BENCH_LABELLED_30K
// is set in the environment) and prints its fitted growth exponent (support/GrowthExponent.h):
// about 1 for work over the whole drawing, about 0 for work on one object.
// - LabelledBuild: the bars, rows, descriptions and dimensions made through the system's classes.
// - LabelledSaveBinary / LabelledSaveDxf: the drawing saved in the host's binary form and as DXF,
//   every picture drawn for the save (none kept from the save before).
// - LabelledSaveAgainBinary / Dxf: the unchanged drawing saved again (the pictures kept); Edited:
//   saved again after MOVE of one bar (untimed), which draws again what the bar touched. Each
//   save tells the pictures it drew (pictures_drawn) and the bytes the kept pictures hold
//   (kept_MB).
// - LabelledOpen: the binary drawing file read into a fresh database.
// - LabelledRegenerate: model space drawn into a display list.
// - LabelledMoveBar / Description / Row / Dimension: MOVE of one object picked by handle (there
//   and back in turn, once untimed first; the dimension stays where its cuts are, as MOVE
//   reports).
// - LabelledMoveAll: MOVE ALL; LabelledEraseAll: ERASE ALL (its U untimed); LabelledUndo: the U
//   of that ERASE ALL (the erase untimed); LabelledListAll: LIST ALL.
// - LabelledPickWindowFirst: the first window selection (acedSSGet "W") over the 50 bars in the
//   middle, with their cuts and descriptions, in the binary drawing just read into a fresh
//   database (its open untimed): the pick index is built. LabelledPickWindowAgain: the same
//   window again in the built drawing, the index kept.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "db/AcDbDatabase.h"
#include "db/file/ProxyGraphicsKept.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarLineDescription.h"
#include "display/DisplayList.h"
#include "ed/input/AcEdSelectionSets.h"
#include "rx/AcRxDynamicLinker.h"
#include "support/CommandScript.h"
#include "support/ConcreteDrawing.h"
#include "support/KeptUntilExit.h"

namespace {

using rebar::bench::ConcreteDrawing;

constexpr int kBarsPerRow = 5;
constexpr double kSpacing = 100.0;

struct LabelledDrawing {
  LabelledDrawing() = default;
  LabelledDrawing(const LabelledDrawing&) = delete;
  LabelledDrawing& operator=(const LabelledDrawing&) = delete;
  ~LabelledDrawing() { close(); }
  // The document over the drawing (one at a time), made current.
  void showInDocument() {
    if (document != nullptr) cadhost::ap::closeDocument(document);
    document = cadhost::ap::newDocument(drawing->db.get());
  }
  // The document closed before the drawing it shows goes.
  void close() {
    if (document != nullptr) cadhost::ap::closeDocument(document);
    document = nullptr;
    drawing.reset();
  }

  std::unique_ptr<ConcreteDrawing> drawing;
  AcApDocument* document = nullptr;
  // One placed bar, bar description, row and dimension, in the middle.
  AcDbObjectId bar;
  AcDbObjectId description;
  AcDbObjectId row;
  AcDbObjectId dimension;
};

// The bars, the rows beyond them, a description on each bar cut and a dimension with its line
// description on each row cut. The view's cuts are walked once at the end.
void buildLabelled(LabelledDrawing& made, int count) {
  if (!acrxDynamicLinker->isApplicationLoaded(L"MoShDescription")) {
    acrxDynamicLinker->loadApp(L"MoShDescription", AcadApp::kOnLoadRequest, /*printit=*/false);
  }
  made.drawing = rebar::bench::newConcreteDrawing();
  made.showInDocument();
  ConcreteDrawing& drawing = *made.drawing;
  rebar::bench::placeBars(drawing, count);
  made.bar = drawing.bars[static_cast<std::size_t>(count / 2)];
  const int rows = count / 10;
  // Past the tallest shape of the last bar.
  const double rowsFrom = kSpacing * count + 2000.0;
  for (int r = 0; r < rows; ++r) {
    rebar::bench::placeRow(drawing, kBarsPerRow, AcGePoint3d(0.0, rowsFrom + r * kSpacing * (kBarsPerRow + 1), 0.0));
  }
  AcDbObjectIdArray cuts;
  if (OpenedObject<MoRcCutView> view(drawing.cutView, AcDb::kForRead); view) view->barCutIds(cuts);
  int descriptions = 0;
  int dimensions = 0;
  for (const AcDbObjectId& id : cuts) {
    AcDbObjectId reference;
    bool isRow = false;
    {
      OpenedObject<AcDbObject> object(id, AcDb::kForRead);
      const MoRcBarCut* cut = object ? MoRcBarCut::cast(object.get()) : nullptr;
      if (cut == nullptr) continue;
      reference = cut->barReferenceId();
      isRow = MoRcBarRowCut::cast(object.get()) != nullptr;
    }
    if (!isRow) {
      const AcGePoint3d end(500.0, kSpacing * descriptions, 0.0);
      auto* description =
          new MoShBarDescription(end + AcGeVector3d(300.0, 150.0, 0.0), end, 0, id, L"&N&P&S&D1", L"&L1", true);
      const AcDbObjectId added = rebar::bench::appendToModelSpace(*drawing.db, description);
      if (descriptions++ == count / 2) made.description = added;
      continue;
    }
    AcDbObjectIdArray rowCut;
    rowCut.append(id);
    const AcDbObjectId dimensionId = rebar::bench::appendToModelSpace(
        *drawing.db, new MoShBarRowDimension({.isRow = true, .uniformBars = true, .cutIds = rowCut, .first = 0,
                                              .last = kBarsPerRow - 1}));
    OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForWrite);
    if (!dimension) continue;
    dimension->attachToCuts();
    const AcGePoint3d start(0.0, rowsFrom + dimensions * kSpacing * (kBarsPerRow + 1), 0.0);
    auto* line = new MoShBarLineDescription(start, AcGeVector3d(0.0, kSpacing * (kBarsPerRow - 1), 0.0),
                                            AcGeVector3d::kXAxis, 300.0, AcGeVector3d(), true);
    line->setXrecordValues(0, kBarsPerRow - 1);
    line->setMainObjectId(dimensionId);
    dimension->addDescription(rebar::bench::appendToModelSpace(*drawing.db, line), 0);
    if (dimensions++ == rows / 2) {
      made.dimension = dimensionId;
      made.row = reference;
    }
  }
}

// The drawing of size `count`, built once and kept for the process (destroyed at the end of
// main); the working database and the current document are set to it.
LabelledDrawing& labelledDrawing(int count) {
  static auto& drawings = rebar::bench::keptUntilExit<std::map<int, LabelledDrawing>>();
  LabelledDrawing& made = drawings[count];
  if (!made.drawing) buildLabelled(made, count);
  made.showInDocument();
  rebar::bench::makeWorking(made.drawing.get());
  return made;
}

std::filesystem::path fileOf(int count, const char* extension) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rebar-growth-bench";
  std::filesystem::create_directories(folder);
  return folder / ("labelled-" + std::to_string(count) + extension);
}

int sizeOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void finish(benchmark::State& state) {
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void LabelledBuild(benchmark::State& state) {
  for (auto _ : state) {
    LabelledDrawing made;
    buildLabelled(made, sizeOf(state));
    state.PauseTiming();
    if (made.dimension.isNull() || made.description.isNull()) state.SkipWithError("the drawing is not complete");
    made.close();
    rebar::bench::makeWorking(nullptr);
    state.ResumeTiming();
  }
  finish(state);
}

// How a save goes on before it is timed: every picture drawn again (none kept), the pictures
// the last save kept, or those kept but for what one moved bar touched.
enum class Kept { kNone, kAll, kAllButOneBar };

// A state outside the drawing that the saves compare: moved, it has the next save draw every
// picture again and leaves every other cache of the drawing as it was.
std::uint64_t& pictureGeneration() {
  static std::uint64_t generation = [] {
    cadhost::db::file::addPictureInputs([](std::string& state) {
      state.append(reinterpret_cast<const char*>(&pictureGeneration()), sizeof(std::uint64_t));
    });
    return std::uint64_t{0};
  }();
  return generation;
}

// The process's resident memory in megabytes.
double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0.0, resident = 0.0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

Acad::ErrorStatus saveIn(AcDbDatabase& db, const std::wstring& path, bool dxf) {
  return dxf ? db.dxfOut(path.c_str()) : db.saveAs(path.c_str());
}

void save(benchmark::State& state, bool dxf, Kept kept) {
  LabelledDrawing& made = labelledDrawing(sizeOf(state));
  AcDbDatabase& db = *made.drawing->db;
  const std::wstring path = fileOf(sizeOf(state), dxf ? ".dxf" : ".dwg").wstring();
  if (kept != Kept::kNone && saveIn(db, path, dxf) != Acad::eOk) state.SkipWithError("save failed");
  bool there = true;
  std::uint64_t drawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (kept == Kept::kNone) ++pictureGeneration();
    if (kept == Kept::kAllButOneBar &&
        !rebar::bench::runScript({L"MOVE", L"#{0}", L"", L"0,0", there ? L"0,10" : L"0,-10"}, made.bar)) {
      state.SkipWithError("MOVE failed");
    }
    there = !there;
    const std::uint64_t before = cadhost::db::file::picturesDrawn();
    state.ResumeTiming();
    if (saveIn(db, path, dxf) != Acad::eOk) state.SkipWithError("save failed");
    drawn += cadhost::db::file::picturesDrawn() - before;
  }
  state.counters["pictures_drawn"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
  state.counters["kept_MB"] = static_cast<double>(cadhost::db::file::keptPictureBytes(db)) / 1e6;
  state.counters["resident_MB"] = residentMegabytes();
  finish(state);
}

void LabelledSaveBinary(benchmark::State& state) { save(state, /*dxf=*/false, Kept::kNone); }
void LabelledSaveDxf(benchmark::State& state) { save(state, /*dxf=*/true, Kept::kNone); }
void LabelledSaveAgainBinary(benchmark::State& state) { save(state, /*dxf=*/false, Kept::kAll); }
void LabelledSaveAgainDxf(benchmark::State& state) { save(state, /*dxf=*/true, Kept::kAll); }
void LabelledSaveEditedBinary(benchmark::State& state) { save(state, /*dxf=*/false, Kept::kAllButOneBar); }
void LabelledSaveEditedDxf(benchmark::State& state) { save(state, /*dxf=*/true, Kept::kAllButOneBar); }

void LabelledOpen(benchmark::State& state) {
  const std::wstring path = fileOf(sizeOf(state), ".dwg").wstring();
  if (labelledDrawing(sizeOf(state)).drawing->db->saveAs(path.c_str()) != Acad::eOk) state.SkipWithError("save failed");
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<AcDbDatabase>();
    state.ResumeTiming();
    if (db->readDwgFile(path.c_str()) != Acad::eOk) state.SkipWithError("open failed");
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  labelledDrawing(sizeOf(state));
  finish(state);
}

void LabelledRegenerate(benchmark::State& state) {
  LabelledDrawing& made = labelledDrawing(sizeOf(state));
  for (auto _ : state) benchmark::DoNotOptimize(cadhost::gi::regenerate(made.drawing->db.get()).items.size());
  finish(state);
}

// MOVE of one object by handle, 10 there and back in turn: the bar and the row along Y, the bar
// description along X (moved alone it slides its leader along its bar, which a bar cut shows
// along X). A row dimension sits where its cuts are: moved alone it may stay, and MOVE says so.
enum class Moves { kAlongX, kAlongY, kStays };

void moveOne(benchmark::State& state, AcDbObjectId LabelledDrawing::*which, Moves moves) {
  LabelledDrawing& made = labelledDrawing(sizeOf(state));
  bool there = true;
  const wchar_t* const along = moves == Moves::kAlongX ? L"10,0" : L"0,10";
  const wchar_t* const back = moves == Moves::kAlongX ? L"-10,0" : L"0,-10";
  // Once there and back untimed: the caches the drawing keeps read anew what changed while
  // other drawings were edited (a journal of changes that no longer reaches back reads them
  // whole), which is work over the drawing, not the edit's.
  rebar::bench::runScript({L"MOVE", L"#{0}", L"", L"0,0", along}, made.*which);
  rebar::bench::runScript({L"MOVE", L"#{0}", L"", L"0,0", back}, made.*which);
  for (auto _ : state) {
    const bool moved = rebar::bench::runScript({L"MOVE", L"#{0}", L"", L"0,0", there ? along : back}, made.*which);
    const bool stayed = !moved && cadhost::ed::printedText().find(L"cannot be moved alone") != std::wstring::npos;
    if (!moved && (moves != Moves::kStays || !stayed)) state.SkipWithError("MOVE did not do what it does");
    there = !there;
  }
  state.SetComplexityN(state.range(0));
}

void LabelledMoveBar(benchmark::State& state) { moveOne(state, &LabelledDrawing::bar, Moves::kAlongY); }
void LabelledMoveDescription(benchmark::State& state) {
  moveOne(state, &LabelledDrawing::description, Moves::kAlongX);
}
void LabelledMoveRow(benchmark::State& state) { moveOne(state, &LabelledDrawing::row, Moves::kAlongY); }
void LabelledMoveDimension(benchmark::State& state) { moveOne(state, &LabelledDrawing::dimension, Moves::kStays); }

void LabelledMoveAll(benchmark::State& state) {
  labelledDrawing(sizeOf(state));
  bool there = true;
  for (auto _ : state) {
    if (!rebar::bench::runScript({L"MOVE", L"ALL", L"", L"0,0", there ? L"10,0" : L"-10,0"})) {
      state.SkipWithError("MOVE failed");
    }
    there = !there;
  }
  finish(state);
}

void LabelledEraseAll(benchmark::State& state) {
  labelledDrawing(sizeOf(state));
  for (auto _ : state) {
    const bool erased = rebar::bench::runScript({L"ERASE", L"ALL", L""});
    state.PauseTiming();
    if (!erased || !rebar::bench::runScript({L"U"})) state.SkipWithError("ERASE or U failed");
    state.ResumeTiming();
  }
  finish(state);
}

void LabelledUndo(benchmark::State& state) {
  labelledDrawing(sizeOf(state));
  for (auto _ : state) {
    state.PauseTiming();
    const bool erased = rebar::bench::runScript({L"ERASE", L"ALL", L""});
    state.ResumeTiming();
    if (!erased || !rebar::bench::runScript({L"U"})) state.SkipWithError("ERASE or U failed");
  }
  finish(state);
}

void LabelledListAll(benchmark::State& state) {
  labelledDrawing(sizeOf(state));
  for (auto _ : state) {
    if (!rebar::bench::runScript({L"LIST", L"ALL", L""})) state.SkipWithError("LIST failed");
  }
  finish(state);
}

// The window over the 50 bars in the middle of the drawing of `count` bars: their whole shapes
// and what lies within them there (the same objects whatever the size). True when it selected
// something.
constexpr int kBarsInWindow = 50;

bool pickMiddleWindow(int count) {
  const double from = kSpacing * (count / 2 - kBarsInWindow / 2) - kSpacing / 2.0;
  ads_point corner1 = {-100.0, from, 0.0};
  ads_point corner2 = {1600.0, from + kSpacing * kBarsInWindow - kSpacing / 2.0, 0.0};
  ads_name set;
  if (acedSSGet(L"W", corner1, corner2, nullptr, set) != RTNORM) return false;
  Adesk::Int32 length = 0;
  const bool some = acedSSLength(set, &length) == RTNORM && length > 0;
  acedSSFree(set);
  return some;
}

void LabelledPickWindowFirst(benchmark::State& state) {
  const std::wstring path = fileOf(sizeOf(state), ".pick.dwg").wstring();
  if (labelledDrawing(sizeOf(state)).drawing->db->saveAs(path.c_str()) != Acad::eOk) state.SkipWithError("save failed");
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<AcDbDatabase>();
    if (db->readDwgFile(path.c_str()) != Acad::eOk) state.SkipWithError("open failed");
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    state.ResumeTiming();
    if (!pickMiddleWindow(sizeOf(state))) state.SkipWithError("the window selected nothing");
    state.PauseTiming();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    db.reset();
    state.ResumeTiming();
  }
  labelledDrawing(sizeOf(state));
  finish(state);
}

void LabelledPickWindowAgain(benchmark::State& state) {
  labelledDrawing(sizeOf(state));
  if (!pickMiddleWindow(sizeOf(state))) state.SkipWithError("the window selected nothing");
  for (auto _ : state) {
    if (!pickMiddleWindow(sizeOf(state))) state.SkipWithError("the window selected nothing");
  }
  state.SetComplexityN(state.range(0));
}

// 1 000, 3 000, 10 000, and 30 000 when asked for.
void Sizes(benchmark::internal::Benchmark* bench) {
  for (const int size : {1000, 3000, 10000}) bench->Arg(size);
  if (std::getenv("REBAR_BENCH_LABELLED_30K") != nullptr) bench->Arg(30000);
  bench->Unit(benchmark::kMillisecond);
}

// Whole-drawing work runs a fixed number of times: a run at 30 000 takes seconds.
#define LABELLED_WHOLE ->Apply(Sizes)->Iterations(2)
BENCHMARK(LabelledBuild)->Apply(Sizes)->Iterations(1);
BENCHMARK(LabelledSaveBinary) LABELLED_WHOLE;
BENCHMARK(LabelledSaveDxf) LABELLED_WHOLE;
BENCHMARK(LabelledSaveAgainBinary) LABELLED_WHOLE;
BENCHMARK(LabelledSaveAgainDxf) LABELLED_WHOLE;
BENCHMARK(LabelledSaveEditedBinary) LABELLED_WHOLE;
BENCHMARK(LabelledSaveEditedDxf) LABELLED_WHOLE;
BENCHMARK(LabelledOpen) LABELLED_WHOLE;
BENCHMARK(LabelledRegenerate) LABELLED_WHOLE;
BENCHMARK(LabelledMoveBar)->Apply(Sizes);
BENCHMARK(LabelledMoveDescription)->Apply(Sizes);
BENCHMARK(LabelledMoveRow)->Apply(Sizes);
BENCHMARK(LabelledMoveDimension)->Apply(Sizes);
BENCHMARK(LabelledMoveAll) LABELLED_WHOLE;
BENCHMARK(LabelledEraseAll) LABELLED_WHOLE;
BENCHMARK(LabelledUndo) LABELLED_WHOLE;
BENCHMARK(LabelledListAll) LABELLED_WHOLE;
BENCHMARK(LabelledPickWindowFirst) LABELLED_WHOLE;
BENCHMARK(LabelledPickWindowAgain)->Apply(Sizes);

}  // namespace

// Warm/repeated figures: saving and opening the standard drawing of 100 000 entities (lines,
// circles, texts and closed polylines in equal parts) in both drawing forms, repeated in one
// warmed-up process: entities per second and MB/s, and the peak heap while opening against
// the file's size. Where installed, dxflib (libdxflib-dev) reads the host's file the same way.
// These are throughput baselines, not what a user waits for: one cold operation per fresh
// process, by wall time, against ezdxf, dxflib and the raw file floor is bench/compare.sh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include <malloc.h>

#include "db/AcDbDatabase.h"
#include "db/file/DrawingFiles.h"
#include "support/StandardDrawing.h"

#if defined(REBAR_HAVE_DXFLIB)
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#endif

// ---- heap accounting: every allocation of the process, for the peak while opening ----

namespace {
std::size_t gHeapNow = 0;
std::size_t gHeapPeak = 0;
void* countedAlloc(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  gHeapNow += malloc_usable_size(p);
  if (gHeapNow > gHeapPeak) gHeapPeak = gHeapNow;
  return p;
}
void countedFree(void* p) {
  if (p == nullptr) return;
  gHeapNow -= malloc_usable_size(p);
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return countedAlloc(size); }
void* operator new[](std::size_t size) { return countedAlloc(size); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }

namespace {

constexpr int kEntities = rebar::bench::kStandardEntities;

struct Files {
  std::unique_ptr<AcDbDatabase> drawing = rebar::bench::buildStandardDrawing(kEntities);
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "cadhost-drawing-bench";
  std::filesystem::path dxf = folder / "drawing.dxf";
  std::filesystem::path binary = folder / "drawing.dwg";
  Files() {
    std::filesystem::create_directories(folder);
    drawing->dxfOut(dxf.wstring().c_str());
    drawing->saveAs(binary.wstring().c_str());
  }
};

Files& files() {
  static Files instance;
  return instance;
}

void report(benchmark::State& state, std::uintmax_t fileBytes) {
  state.SetItemsProcessed(state.iterations() * kEntities);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
  state.counters["file_MB"] = static_cast<double>(fileBytes) / 1e6;
}

template <typename Save>
void saveBench(benchmark::State& state, const std::filesystem::path& path, Save save) {
  AcDbDatabase& db = *files().drawing;
  for (auto _ : state) {
    if (save(db, path.wstring().c_str()) != Acad::eOk) state.SkipWithError("save failed");
  }
  report(state, std::filesystem::file_size(path));
}

template <typename Open>
void openBench(benchmark::State& state, const std::filesystem::path& path, Open open) {
  const std::uintmax_t size = std::filesystem::file_size(path);
  double worstRatio = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<AcDbDatabase>();
    const std::size_t before = gHeapNow;
    gHeapPeak = gHeapNow;
    state.ResumeTiming();
    if (open(*db, path.wstring().c_str()) != Acad::eOk) state.SkipWithError("open failed");
    state.PauseTiming();
    worstRatio = std::max(worstRatio, static_cast<double>(gHeapPeak - before) / static_cast<double>(size));
    db.reset();
    state.ResumeTiming();
  }
  report(state, size);
  state.counters["peak_heap_per_file_byte"] = worstRatio;
}

void BM_DxfSave(benchmark::State& state) {
  saveBench(state, files().dxf, [](AcDbDatabase& db, const ACHAR* path) { return db.dxfOut(path); });
}
void BM_DxfOpen(benchmark::State& state) {
  openBench(state, files().dxf, [](AcDbDatabase& db, const ACHAR* path) { return db.dxfIn(path); });
}
void BM_BinarySave(benchmark::State& state) {
  saveBench(state, files().binary, [](AcDbDatabase& db, const ACHAR* path) { return db.saveAs(path); });
}
void BM_BinaryOpen(benchmark::State& state) {
  openBench(state, files().binary, [](AcDbDatabase& db, const ACHAR* path) { return db.readDwgFile(path); });
}
BENCHMARK(BM_DxfSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinarySave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryOpen)->Unit(benchmark::kMillisecond);

// ---- dxflib, side by side: it reads the host's file into a counting adapter ----

#if defined(REBAR_HAVE_DXFLIB)
class CountingAdapter : public DL_CreationAdapter {
 public:
  void addLine(const DL_LineData&) override { ++entities; }
  void addCircle(const DL_CircleData&) override { ++entities; }
  void addText(const DL_TextData&) override { ++entities; }
  void addPolyline(const DL_PolylineData&) override { ++entities; }
  int entities = 0;
};

void BM_DxflibOpen(benchmark::State& state) {
  const std::string path = files().dxf.string();
  for (auto _ : state) {
    CountingAdapter adapter;
    DL_Dxf dxf;
    if (!dxf.in(path, &adapter) || adapter.entities != kEntities) state.SkipWithError("dxflib did not read it all");
  }
  report(state, std::filesystem::file_size(files().dxf));
}
BENCHMARK(BM_DxflibOpen)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

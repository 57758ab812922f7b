// Saving and opening a drawing of 100 000 entities (lines, circles, texts and closed
// polylines in equal parts) in both drawing forms: entities per second and MB/s, and the
// peak heap while opening against the file's size. In the same run, where installed, the
// same work by ezdxf (python3-ezdxf: it saves its own drawing of the same entities and
// opens the host's file) and by dxflib (libdxflib-dev: it opens the host's file).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include <malloc.h>

#include "BenchDrawing.h"
#include "db/AcDbDatabase.h"
#include "db/file/DrawingFiles.h"

#if defined(REBAR_HAVE_DXFLIB)
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#endif

// ---- heap accounting: every allocation of the process, for the peak while opening ----

namespace {
// Heap bytes now held through operator new, and the highest that figure has reached since
// openBench last lowered it. Memory taken by calling malloc directly is not counted.
std::size_t gHeapNow = 0;
std::size_t gHeapPeak = 0;
void* countedAlloc(std::size_t size) {
  // malloc(0) may return null, which the next line would take for exhausted memory, so an empty
  // request asks for one byte.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  // The size counted is what the allocator reports for the block, not the size asked for.
  // countedFree has only the pointer and gets the same figure from it, so a block's addition and
  // subtraction cancel exactly.
  gHeapNow += malloc_usable_size(p);
  if (gHeapNow > gHeapPeak) gHeapPeak = gHeapNow;
  return p;
}
void countedFree(void* p) {
  if (p == nullptr) return;
  // The size has to be read before the block is freed; afterwards the pointer may no longer be
  // queried.
  gHeapNow -= malloc_usable_size(p);
  std::free(p);
}
}  // namespace

// The plain, array and sized forms all lead to the same pair of functions, so the count stays
// balanced whichever form of delete matches the new.
void* operator new(std::size_t size) { return countedAlloc(size); }
void* operator new[](std::size_t size) { return countedAlloc(size); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }

namespace {

constexpr int kEntities = 100000;

// Members are initialised in the order they are declared: the folder must stay above the two paths
// built from it, and the drawing is complete before the constructor body writes it in both forms.
// An open benchmark therefore finds its file even when it runs alone.
struct Files {
  std::unique_ptr<AcDbDatabase> drawing = buildBenchDrawing(kEntities);
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "cadhost-drawing-bench";
  std::filesystem::path dxf = folder / "drawing.dxf";
  std::filesystem::path binary = folder / "drawing.dwg";
  Files() {
    std::filesystem::create_directories(folder);
    drawing->dxfOut(dxf.wstring().c_str());
    drawing->saveAs(binary.wstring().c_str());
  }
};

// Built at the first call and then shared. The benchmarks call this before their timing loops, so
// building the drawing and writing the files is not timed.
Files& files() {
  static Files instance;
  return instance;
}

// Items and bytes are totals over all passes, from which the library derives the rates. The file
// size is given in decimal megabytes: 2 500 000 bytes shows as 2.5.
void report(benchmark::State& state, std::uintmax_t fileBytes) {
  state.SetItemsProcessed(state.iterations() * kEntities);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
  state.counters["file_MB"] = static_cast<double>(fileBytes) / 1e6;
}

// Each pass saves the same drawing to the same path, and the size is read after the loop, so it is
// that of the file just written.
template <typename Save>
void saveBench(benchmark::State& state, const std::filesystem::path& path, Save save) {
  AcDbDatabase& db = *files().drawing;
  for (auto _ : state) {
    if (save(db, path.wstring().c_str()) != Acad::eOk) state.SkipWithError("save failed");
  }
  report(state, std::filesystem::file_size(path));
}

// The ratio is the heap growth above the level just before opening, divided by the file's size;
// the worst pass is reported. With 50 MB held before, a peak of 80 MB and a file of 10 MB it is
// 3.0.
template <typename Open>
void openBench(benchmark::State& state, const std::filesystem::path& path, Open open) {
  const std::uintmax_t size = std::filesystem::file_size(path);
  double worstRatio = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    // The empty database is made before the baseline is taken and with the clock stopped, so
    // neither its memory nor its construction counts as opening.
    auto db = std::make_unique<AcDbDatabase>();
    const std::size_t before = gHeapNow;
    // Without this the peak left by earlier work, such as building or saving the drawing, would be
    // charged to this opening. It also keeps the peak from lying below the baseline, which would
    // wrap the unsigned subtraction.
    gHeapPeak = gHeapNow;
    state.ResumeTiming();
    if (open(*db, path.wstring().c_str()) != Acad::eOk) state.SkipWithError("open failed");
    state.PauseTiming();
    worstRatio = std::max(worstRatio, static_cast<double>(gHeapPeak - before) / static_cast<double>(size));
    // Freed while the clock is stopped, so that tearing the drawing down is not timed and the next
    // pass's baseline does not contain it.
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

// ---- ezdxf, side by side ----

std::string pythonWithEzdxf() {
  // The fixed path is tried before whatever python3 the search path gives. The import makes the
  // command exit with 0 only where the module can be loaded; an empty result means neither can.
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    if (std::system((std::string(python) + " -c \"import ezdxf\" >/dev/null 2>&1").c_str()) == 0) return python;
  }
  return {};
}

// Saves its own drawing of the same entities, then opens the host's file; prints the two
// times in seconds.
constexpr const char* kEzdxfScript = R"(
import sys, time, ezdxf
n, host_file, own_file = int(sys.argv[1]), sys.argv[2], sys.argv[3]
doc = ezdxf.new('R2007')
msp = doc.modelspace()
for i in range(n):
    x, y = (i % 1000) * 10.0, (i // 1000) * 10.0
    k = i % 4
    if k == 0: msp.add_line((x, y), (x + 7.25, y + 3.5))
    elif k == 1: msp.add_circle((x, y), 2.5 + (i % 7))
    elif k == 2: msp.add_text('Pos. 12 \u00d8 16', dxfattribs={'insert': (x, y), 'height': 2.5})
    else: msp.add_lwpolyline([(x, y), (x + 5, y), (x + 5, y + 4), (x, y + 4)], close=True)
t = time.perf_counter(); doc.saveas(own_file); save = time.perf_counter() - t
t = time.perf_counter(); ezdxf.readfile(host_file); load = time.perf_counter() - t
print(save, load)
)";

struct EzdxfTimes {
  bool measured = false;
  double save = 0.0, open = 0.0;
};

const EzdxfTimes& ezdxfTimes() {
  // The script runs once per process, and both ezdxf benchmarks take their figure from that run.
  static EzdxfTimes times = [] {
    EzdxfTimes t;
    const std::string python = pythonWithEzdxf();
    if (python.empty()) return t;
    const auto script = files().folder / "ezdxf_bench.py";
    // The temporary stream is closed at the end of this statement, so the script is completely on
    // disk before Python starts.
    std::ofstream(script) << kEzdxfScript;
    // The order is that of sys.argv in the script: entity count, the host's file to open, the file
    // ezdxf saves.
    const std::string command = python + " " + script.string() + " " + std::to_string(kEntities) + " " +
                                files().dxf.string() + " " + (files().folder / "ezdxf.dxf").string();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return t;
    // Both numbers must be parsed; a script that stops early prints none, and the benchmarks are
    // then skipped.
    t.measured = std::fscanf(pipe, "%lf %lf", &t.save, &t.open) == 2;
    pclose(pipe);
    return t;
  }();
  return times;
}

void BM_EzdxfSave(benchmark::State& state) {
  const EzdxfTimes& t = ezdxfTimes();
  if (!t.measured) {
    state.SkipWithError("python3-ezdxf is not installed");
    return;
  }
  // The loop does no work of its own: it hands over the seconds the script measured, which exclude
  // Python's start and the building of its drawing.
  for (auto _ : state) state.SetIterationTime(t.save);
  state.SetItemsProcessed(state.iterations() * kEntities);
}
void BM_EzdxfOpen(benchmark::State& state) {
  const EzdxfTimes& t = ezdxfTimes();
  if (!t.measured) {
    state.SkipWithError("python3-ezdxf is not installed");
    return;
  }
  for (auto _ : state) state.SetIterationTime(t.open);
  report(state, std::filesystem::file_size(files().dxf));
}
// One iteration, since further ones would only repeat the same stored time.
BENCHMARK(BM_EzdxfSave)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EzdxfOpen)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- dxflib, side by side: it reads the host's file into a counting adapter ----

#if defined(REBAR_HAVE_DXFLIB)
class CountingAdapter : public DL_CreationAdapter {
 public:
  void addLine(const DL_LineData&) override { ++entities; }
  void addCircle(const DL_CircleData&) override { ++entities; }
  void addText(const DL_TextData&) override { ++entities; }
  // Called once per polyline; its vertices arrive by another callback, which is not overridden, so
  // a closed polyline of four points counts as one entity.
  void addPolyline(const DL_PolylineData&) override { ++entities; }
  int entities = 0;
};

void BM_DxflibOpen(benchmark::State& state) {
  const std::string path = files().dxf.string();
  for (auto _ : state) {
    // A new adapter for each pass starts the count at zero, so comparing it with kEntities shows
    // that this pass read the whole drawing.
    CountingAdapter adapter;
    DL_Dxf dxf;
    if (!dxf.in(path, &adapter) || adapter.entities != kEntities) state.SkipWithError("dxflib did not read it all");
  }
  report(state, std::filesystem::file_size(files().dxf));
}
BENCHMARK(BM_DxflibOpen)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

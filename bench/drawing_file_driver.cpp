// One drawing-file operation in a fresh process, for measuring what a user feels the first
// time (page faults, peak memory, wall time) with perf stat, /usr/bin/time or hyperfine:
//
//   drawing_file_driver [--time] build N               builds the bench drawing only (the baseline of the saves)
//   drawing_file_driver [--time] save-dxf OUT N        builds it and saves it as DXF
//   drawing_file_driver [--time] save-binary OUT N     the same in the binary form
//   drawing_file_driver [--time] open-dxf FILE         opens a DXF file
//   drawing_file_driver [--time] open-binary FILE      opens a binary drawing
//
// It prints the number of entities built or read into model space; with --time, the seconds
// the save or open itself took go to stderr. Exit status 1 when the operation fails. The
// process ends without tearing the drawing down: a host keeps it open, and the teardown is
// no part of what a user waits for.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "BenchDrawing.h"
#include "db/AcDbSymbolTables.h"
#include "db/file/DrawingFiles.h"

namespace {

std::wstring widened(const char* path) { return std::wstring(path, path + std::strlen(path)); }

long modelSpaceCount(AcDbDatabase& db) {
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
  long count = 0;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (space->newIterator(it) == Acad::eOk) {
    for (it->start(); !it->done(); it->step()) ++count;
    delete it;
  }
  space->close();
  return count;
}

int usage() {
  std::fputs("usage: drawing_file_driver [--time] build N | save-dxf OUT N | save-binary OUT N | open-dxf FILE | "
             "open-binary FILE\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  const bool timed = argc > arg && std::strcmp(argv[arg], "--time") == 0;
  if (timed) ++arg;
  if (argc <= arg) return usage();
  const std::string command = argv[arg++];
  const int left = argc - arg;

  using Clock = std::chrono::steady_clock;
  Acad::ErrorStatus status = Acad::eOk;
  std::unique_ptr<AcDbDatabase> db;  // left to the end of the process
  Clock::time_point start, end;
  if (command == "build" && left == 1) {
    db = buildBenchDrawing(std::atoi(argv[arg]));
    start = end = Clock::now();
  } else if ((command == "save-dxf" || command == "save-binary") && left == 2) {
    const std::wstring path = widened(argv[arg]);
    db = buildBenchDrawing(std::atoi(argv[arg + 1]));
    start = Clock::now();
    status = command == "save-dxf" ? db->dxfOut(path.c_str()) : db->saveAs(path.c_str());
    end = Clock::now();
  } else if ((command == "open-dxf" || command == "open-binary") && left == 1) {
    const std::wstring path = widened(argv[arg]);
    db = std::make_unique<AcDbDatabase>();
    start = Clock::now();
    status = command == "open-dxf" ? db->dxfIn(path.c_str()) : db->readDwgFile(path.c_str());
    end = Clock::now();
  } else {
    return usage();
  }
  const long count = modelSpaceCount(*db);
  if (status != Acad::eOk) {
    std::fprintf(stderr, "%ls\n", acdbLastDrawingFileError());
    return 1;
  }
  if (timed) std::fprintf(stderr, "%.6f\n", std::chrono::duration<double>(end - start).count());
  std::printf("%ld\n", count);
  std::fflush(nullptr);
  std::_Exit(0);
}

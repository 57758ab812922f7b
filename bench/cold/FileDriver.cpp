// One drawing-file operation of the host per process, for the cold comparison
// (bench/compare.sh): the process starts, does one save or one open, prints the wall time of
// that operation alone and ends.
//   save-dxf OUT [N]   builds the standard drawing of N entities (not timed; 0: an empty drawing), saves it as DXF
//   save-bin OUT [N]   the same in the binary form
//   open-dxf FILE      opens a DXF file into a new database
//   open-bin FILE      opens a binary drawing file
// Output: one line "<seconds> <operation> <file> <entities>"; the entities of a save are those
// built, of an open those found in model space afterwards. Exit status 1 when the operation
// fails (the host's report goes to stderr), 2 on a wrong command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/file/DrawingFiles.h"
#include "support/StandardDrawing.h"
#include "win/WinApi.h"

namespace {

using Clock = std::chrono::steady_clock;

std::wstring fromUtf8(const std::string& text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (size <= 1) return {};
  std::wstring out(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), size);
  out.pop_back();  // the terminator
  return out;
}

std::string toUtf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
  out.pop_back();  // the terminator
  return out;
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

int failed(const char* operation, Acad::ErrorStatus status) {
  std::fprintf(stderr, "%s failed (status %d): %s\n", operation, static_cast<int>(status),
               toUtf8(acdbLastDrawingFileError()).c_str());
  return 1;
}

int modelSpaceEntities(AcDbDatabase& db) {
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
  AcDbBlockTableRecordIterator* it = nullptr;
  int count = 0;
  if (space->newIterator(it) == Acad::eOk) {
    const std::unique_ptr<AcDbBlockTableRecordIterator> walk(it);
    for (; !walk->done(); walk->step()) ++count;
  }
  space->close();
  return count;
}

int save(const std::string& operation, const std::string& path, int entities) {
  const std::unique_ptr<AcDbDatabase> db = rebar::bench::buildStandardDrawing(entities);
  const std::wstring file = fromUtf8(path);
  const Clock::time_point start = Clock::now();
  const Acad::ErrorStatus status = operation == "save-dxf" ? db->dxfOut(file.c_str()) : db->saveAs(file.c_str());
  const double seconds = secondsSince(start);
  if (status != Acad::eOk) return failed(operation.c_str(), status);
  std::printf("%.6f %s %s %d\n", seconds, operation.c_str(), path.c_str(), entities);
  return 0;
}

int open(const std::string& operation, const std::string& path) {
  // Read straight into a database without a default drawing, as the host executable does.
  auto db = std::make_unique<AcDbDatabase>(/*buildDefaultDrawing=*/false);
  const std::wstring file = fromUtf8(path);
  const Clock::time_point start = Clock::now();
  const Acad::ErrorStatus status = operation == "open-dxf" ? db->dxfIn(file.c_str()) : db->readDwgFile(file.c_str());
  const double seconds = secondsSince(start);
  if (status != Acad::eOk) return failed(operation.c_str(), status);
  std::printf("%.6f %s %s %d\n", seconds, operation.c_str(), path.c_str(), modelSpaceEntities(*db));
  return 0;
}

int usage() {
  std::fputs("usage: rebar_file_driver save-dxf|save-bin OUT [N]\n"
             "       rebar_file_driver open-dxf|open-bin FILE\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string operation = argv[1];
  const std::string path = argv[2];
  if ((operation == "save-dxf" || operation == "save-bin") && argc <= 4) {
    const int entities = argc == 4 ? std::atoi(argv[3]) : rebar::bench::kStandardEntities;
    return entities >= 0 ? save(operation, path, entities) : usage();
  }
  if ((operation == "open-dxf" || operation == "open-bin") && argc == 3) return open(operation, path);
  return usage();
}

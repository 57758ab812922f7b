// The host side of the fuzz targets.
#include "support/FuzzHost.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "base/TextCodec.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/DbHostChecks.h"
#include "db/file/DrawingFiles.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/AcRxDynamicLinker.h"

namespace fuzzing {
namespace {

// Reports keep any text as it came (a lone surrogate too).
std::string utf8(std::wstring_view text) {
  return cadhost::base::toUtf8(text, cadhost::base::Utf8Form::kKeepSurrogates);
}

const char* violationName(cadhost::db::Violation::Kind kind) {
  using Kind = cadhost::db::Violation::Kind;
  switch (kind) {
    case Kind::kReadNotEnabled: return "read while not open";
    case Kind::kWriteNotEnabled: return "written while not open for write";
    case Kind::kNotifyNotEnabled: return "notified while not open for notify";
    case Kind::kCloseWhenNotOpen: return "closed while not open";
    case Kind::kOpenAtDestroy: return "still open when its database was destroyed";
  }
  return "unknown violation";
}

}  // namespace

void startHost() {
  // Like a test run: the registry module neither reads nor writes the user's store.
  ::setenv("REBAR_TEST", "1", /*overwrite=*/0);
  // The application asks for its companions; together they register every system class.
  if (!acrxDynamicLinker->loadApp(L"MoShDescription", AcadApp::kOnLoadRequest, /*printit=*/false)) {
    fault("the application MoShDescription could not be loaded from the application folder");
  }
  if (acrxFindClass(L"MoShBarDescription") == nullptr) fault("the application registered no classes");
  // The bar-summary module loads on demand (a row dimension asks for it); loaded here, its
  // summary entity's record reaches the record target too.
  if (!acrxDynamicLinker->loadApp(L"MoRcBarSummary", AcadApp::kOnLoadRequest, /*printit=*/false)) {
    fault("the bar-summary module could not be loaded from the application folder");
  }
  cadhost::db::resetHostChecks();
}

void fault(std::string_view what) {
  std::fprintf(stderr, "FUZZ FAULT: %.*s\n", static_cast<int>(what.size()), what.data());
  std::fflush(stderr);
  std::abort();
}

void fault(std::string_view what, std::wstring_view detail) {
  fault(std::string(what) + ": " + utf8(detail));
}

InputScope::InputScope() { cadhost::db::resetHostChecks(); }

InputScope::~InputScope() {
  const auto& violations = cadhost::db::violations();
  if (violations.empty()) return;
  const auto& first = violations.front();
  std::ostringstream what;
  what << violations.size() << " host violation(s); the first: an object of class "
       << utf8(first.className) << " (handle " << std::hex << first.handle.value() << ") was "
       << violationName(first.kind);
  fault(what.str());
}

WorkingDatabase::WorkingDatabase(AcDbDatabase& database)
    : previous_(acdbHostApplicationServices()->workingDatabase()) {
  acdbHostApplicationServices()->setWorkingDatabase(&database);
}

WorkingDatabase::~WorkingDatabase() { acdbHostApplicationServices()->setWorkingDatabase(previous_); }

namespace {

std::string savedDxf(AcDbDatabase& database, const char* what) {
  std::ostringstream dxf;
  if (database.dxfOut(dxf) != Acad::eOk) fault(std::string(what) + " does not save as DXF", acdbLastDrawingFileError());
  return std::move(dxf).str();
}

std::string savedBinary(AcDbDatabase& database, const char* what) {
  std::ostringstream binary;
  if (database.saveAs(binary) != Acad::eOk) {
    fault(std::string(what) + " does not save in the binary form", acdbLastDrawingFileError());
  }
  return std::move(binary).str();
}

// Where two saves of one drawing part: the line (DXF) or the byte offset, and both sides.
void printFirstDifference(const std::string& first, const std::string& second, bool text) {
  const auto at = static_cast<std::size_t>(
      std::mismatch(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(std::min(first.size(), second.size())),
                    second.begin())
          .first -
      first.begin());
  if (!text) {
    std::fprintf(stderr, "the saves part at byte %zu of %zu and %zu\n", at, first.size(), second.size());
    return;
  }
  const auto lines = std::count(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(at), '\n');
  const std::size_t line = static_cast<std::size_t>(lines) + 1;
  auto lineAt = [at](const std::string& s) {
    const std::size_t begin = s.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = begin == std::string::npos || at == 0 ? 0 : begin + 1;
    return s.substr(from, std::min<std::size_t>(s.find('\n', at) - from, 160));
  };
  std::fprintf(stderr, "the saves part at line %zu: \"%s\" first, \"%s\" again\n", line, lineAt(first).c_str(),
               lineAt(second).c_str());
}

// With REBAR_FUZZ_KEEP naming a folder, a replay leaves each save there to compare by hand.
void keepSave(const char* name, const std::string& bytes) {
  const char* folder = std::getenv("REBAR_FUZZ_KEEP");
  if (folder == nullptr || *folder == '\0') return;
  std::ofstream(std::string(folder) + "/" + name, std::ios::binary) << bytes;
}

}  // namespace

void checkRoundTrips(AcDbDatabase& database) {
  const std::string dxf = savedDxf(database, "a drawing that opened");
  keepSave("first.dxf", dxf);
  const std::string binary = savedBinary(database, "a drawing that opened");
  keepSave("first.dwg", binary);
  {
    AcDbDatabase again;
    WorkingDatabase working(again);
    std::istringstream in(dxf);
    if (again.dxfIn(in, L"saved.dxf") != Acad::eOk) {
      fault("a drawing saved as DXF does not open again", acdbLastDrawingFileError());
    }
    const std::string second = savedDxf(again, "a drawing saved as DXF and opened again");
    keepSave("again.dxf", second);
    if (second != dxf) {
      printFirstDifference(dxf, second, /*text=*/true);
      fault("a drawing saved as DXF and opened again saves other bytes");
    }
  }
  {
    AcDbDatabase again;
    WorkingDatabase working(again);
    std::istringstream in(binary);
    if (again.readDwgFile(in, L"saved.dwg") != Acad::eOk) {
      fault("a drawing saved in the binary form does not open again", acdbLastDrawingFileError());
    }
    const std::string second = savedBinary(again, "a drawing saved in the binary form and opened again");
    keepSave("again.dwg", second);
    if (second != binary) {
      printFirstDifference(binary, second, /*text=*/false);
      fault("a drawing saved in the binary form and opened again saves other bytes");
    }
  }
}

namespace {

// FNV-1a of the input: the same input always gets the same edit, and each mutation may move it
// to another.
std::uint64_t hashOf(std::string_view input) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char byte : input) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ull;
  }
  return hash;
}

// The edits an input may get, by the name REBAR_FUZZ_EDIT gives one (a replay or a
// minimization that keeps its edit whatever the bytes become). An erase takes an entity of
// model space of its class (a placed bar or a row, a formwork cut, a row cut, a description).
struct Edit {
  const char* name;
  const wchar_t* erasedClass;  // null: not an erase
};
constexpr Edit kEdits[] = {
    {"none", nullptr},
    {"move", nullptr},
    {"copy", nullptr},
    {"erase-bar", L"MoRcBarReference"},
    {"erase-formwork-cut", L"MoRcFormworkCut"},
    {"erase-row-cut", L"MoRcBarRowCut"},
    {"erase-description", L"MoShDescription"},
};
constexpr std::size_t kEditCount = sizeof kEdits / sizeof kEdits[0];

// The vector a move or copy takes: each coordinate from the hash, from a thousandth to far
// beyond the drawing, either sign, or none.
std::wstring vectorOf(std::uint64_t choice) {
  constexpr double kSizes[] = {0.0, 0.001, 0.5, 1.0, 250.0, 1234.5678, 1e5, 1e9};
  auto coordinate = [&choice] {
    const double size = kSizes[choice % 8];
    choice /= 8;
    const double signed_ = choice % 2 == 0 ? size : -size;
    choice /= 2;
    return signed_;
  };
  const double x = coordinate();
  const double y = coordinate();
  wchar_t text[80] = {};
  std::swprintf(text, 80, L"%.17g,%.17g", x, y);
  return text;
}

// The entities of model space whose class derives from the named one, in the space's order.
std::vector<AcDbObjectId> entitiesOf(AcDbDatabase& database, const wchar_t* className) {
  std::vector<AcDbObjectId> found;
  const AcRxClass* wanted = acrxFindClass(className);
  if (wanted == nullptr) return found;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, database.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return found;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (space->newIterator(it) == Acad::eOk) {
    for (it->start(); !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      if (const AcRxClass* cls = id.objectClass(); cls != nullptr && cls->isDerivedFrom(wanted)) found.push_back(id);
    }
    delete it;
  }
  space->close();
  return found;
}

const Edit& editFor(std::uint64_t choice) {
  if (const char* named = std::getenv("REBAR_FUZZ_EDIT"); named != nullptr && *named != '\0') {
    for (const Edit& edit : kEdits) {
      if (std::string_view(edit.name) == named) return edit;
    }
    fault(std::string("REBAR_FUZZ_EDIT names no edit: ") + named);
  }
  return kEdits[choice % kEditCount];
}

}  // namespace

bool editDrawing(AcDbDatabase& database, std::string_view input) {
  std::uint64_t choice = hashOf(input);
  const Edit& edit = editFor(choice);
  choice /= kEditCount;
  std::vector<std::wstring> lines;
  if (edit.erasedClass != nullptr) {
    const std::vector<AcDbObjectId> candidates = entitiesOf(database, edit.erasedClass);
    if (candidates.empty()) return false;
    lines = {L"ERASE", L"#" + candidates[choice % candidates.size()].handle().text(), L""};
  } else if (std::string_view(edit.name) == "move") {
    lines = {L"MOVE", L"ALL", L"", L"0,0", vectorOf(choice)};
  } else if (std::string_view(edit.name) == "copy") {
    lines = {L"COPY", L"ALL", L"", L"0,0", vectorOf(choice), L""};
  } else {
    return false;
  }
  // As a user types them: the command ends as commands end (its undo group, what it changed
  // told and drawn again), so the drawing saved afterwards is what a session saves.
  namespace input_queue = cadhost::ed::input;
  cadhost::ed::commands::resetCommands();
  for (const std::wstring& line : lines) input_queue::pushScriptLine(line);
  cadhost::ed::commands::runCommandLine();
  cadhost::ed::resetScriptsAndRecords();
  // A command leaves nothing open, whatever it met.
  if (const int open = cadhost::db::openObjectCount(&database); open != 0) {
    fault(std::string(edit.name) + " left " + std::to_string(open) + " object(s) open");
  }
  return true;
}

}  // namespace fuzzing

// The host side of the fuzz targets.
#include "support/FuzzHost.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "base/TextCodec.h"
#include "db/AcDbDatabase.h"
#include "db/DbHostChecks.h"
#include "db/file/DrawingFiles.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"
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

WorkingDatabase::WorkingDatabase(AcDbDatabase& database) {
  acdbHostApplicationServices()->setWorkingDatabase(&database);
}

WorkingDatabase::~WorkingDatabase() { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

void saveInBothForms(AcDbDatabase& database) {
  std::ostringstream dxf;
  if (database.dxfOut(dxf) != Acad::eOk) {
    fault("a drawing that opened does not save as DXF", acdbLastDrawingFileError());
  }
  std::ostringstream binary;
  if (database.saveAs(binary) != Acad::eOk) {
    fault("a drawing that opened does not save in the binary form", acdbLastDrawingFileError());
  }
}

}  // namespace fuzzing

// BarProxyFiles: drawings written to memory in either file form and read back, and a process
// state in which the companion MoRcBarDefinition.arx is missing, so that a drawing read
// meanwhile holds its bar definitions, placed bars and bar rows as proxies.
#pragma once
#include <gtest/gtest.h>

#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/file/DrawingFiles.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxObject.h"
#include "win/WinHost.h"

namespace concrete_test {

// The classes the companion MoRcBarDefinition.arx registers.
inline constexpr const wchar_t* kBarApplicationClasses[] = {
    L"MoRcBarDefinition",           L"MoRcBarYardDefinition",       L"MoRcBarBaseDefinition",
    L"MoRcBarYardDefinitionSpatial", L"MoRcBarYardDefinitionBinder", L"MoRcBarYardDefinitionRing",
    L"MoRcBarYardDefinitionSpring", L"MoRcBarDefinitionSpatial",    L"MoRcBarDefinitionBinder",
    L"MoRcBarDefinitionRing",       L"MoRcBarDefinitionSpring",     L"MoRcBarItemsDef",
    L"MoRcBarYardItemsDef",         L"MoRcBarReference",            L"MoRcBarRowReference",
    L"MoRcBarRowVarReference",      L"MoLwArrow",                   L"MoLwCross"};
inline constexpr const wchar_t* kBarApplicationFile = L"MoRcBarDefinition.arx";

// For its lifetime the process is one where the application module `file` cannot be loaded
// and its classes are not registered: the module is hidden and the classes are out of the
// class dictionary (the fixture loaded it before, and a loaded class stays registered).
class ApplicationMissing {
 public:
  ApplicationMissing(const wchar_t* file, std::span<const wchar_t* const> classes) : file_(file) {
    cadhost::win::hideModule(file_.c_str());
    for (const wchar_t* name : classes) removed_.emplace_back(name, acrxClassDictionary->remove(name));
  }
  ~ApplicationMissing() {
    for (const auto& [name, cls] : removed_) {
      if (cls != nullptr) acrxClassDictionary->atPut(name.c_str(), cls);
    }
    cadhost::win::unhideModule(file_.c_str());
  }
  ApplicationMissing(const ApplicationMissing&) = delete;
  ApplicationMissing& operator=(const ApplicationMissing&) = delete;

 private:
  std::wstring file_;
  std::vector<std::pair<std::wstring, AcRxObject*>> removed_;
};

// MoRcBarDefinition.arx missing: its bar definitions, placed bars and bar rows read as proxies.
class BarApplicationMissing : public ApplicationMissing {
 public:
  BarApplicationMissing() : ApplicationMissing(kBarApplicationFile, kBarApplicationClasses) {}
};

enum class DrawingForm { kDxf, kBinary };

inline const char* FormName(DrawingForm form) { return form == DrawingForm::kDxf ? "DXF" : "binary"; }

// The drawing written in the form, as the file's bytes.
inline std::string SavedFile(AcDbDatabase& database, DrawingForm form) {
  std::ostringstream out;
  const Acad::ErrorStatus status = form == DrawingForm::kDxf ? database.dxfOut(out) : database.saveAs(out);
  EXPECT_EQ(status, Acad::eOk) << acdbLastDrawingFileError();
  return out.str();
}

// Reads the file's bytes in the form into the (empty) database.
inline void ReopenFile(AcDbDatabase& database, const std::string& file, DrawingForm form) {
  std::istringstream in(file);
  const Acad::ErrorStatus status =
      form == DrawingForm::kDxf ? database.dxfIn(in, L"bars.dxf") : database.readDwgFile(in, L"bars.dwg");
  ASSERT_EQ(status, Acad::eOk) << acdbLastDrawingFileError();
}

// A DXF file without its CLASSES section, which lists what is registered where the file is
// written (the classes of a missing application come last, marked as proxies).
inline std::string WithoutClassesSection(const std::string& text) {
  const std::size_t start = text.find("  2\nCLASSES\n");
  const std::size_t end = text.find("  0\nENDSEC\n", start);
  if (start == std::string::npos || end == std::string::npos) return text;
  return text.substr(0, start) + text.substr(end);
}

// A drawing that held proxies saved back: the same file in the binary form; in DXF the same
// file but for the CLASSES section.
inline void ExpectSavedBackAsWritten(const std::string& savedBack, const std::string& file, DrawingForm form) {
  if (form == DrawingForm::kBinary) {
    EXPECT_EQ(savedBack, file);
  } else {
    EXPECT_EQ(WithoutClassesSection(savedBack), WithoutClassesSection(file));
  }
}

}  // namespace concrete_test

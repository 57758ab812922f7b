// Companion application MoRcFormwork: registers the formwork, the owner entity, the formwork
// cut and its image, the formwork's outline geometry (line, arc, circle, ellipse, polyline)
// and the string list of the formwork names when loaded and deletes them, children first,
// when unloaded. It also answers the name of the current element (GetActualElementName),
// which tests set through StandInSetActualElementName, and runs the layer tool of one layer
// kind (LayerButtonUniversal), answered by the drawing script ("::answer LayerButtonUniversal
// 1"), else from answers queued for it, and recorded by kind; MakeLayerUniversal finds or makes
// a layer of the working drawing by name; and it answers the host's background colours
// (GetAcadBackColorsRGB_Arx: black drawing, white layouts, until a test sets them through
// StandInSetAcadBackColors).
#include <deque>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "concrete/formwork/FQStringArray.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "concrete/formwork/owner/MoRcOwner.h"
#include "concrete/geometry/MoShArc.h"
#include "concrete/geometry/MoShCircle.h"
#include "concrete/geometry/MoShEllipse.h"
#include "concrete/geometry/MoShLine.h"
#include "concrete/geometry/MoShPolyline.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "interfaces/FormworkProcedures.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"
#include "win/WinHost.h"

#define FORMWORK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// Empty until an element is chosen; kept while the module stays loaded.
std::wstring& actualElementName() {
  static std::wstring name;
  return name;
}

// The layer tool's queued answers and the kinds it was run for, kept while the module stays loaded.
struct LayerTool {
  std::deque<bool> answers;
  std::vector<int> kinds;
};

LayerTool& layerTool() {
  static LayerTool instance;
  return instance;
}

// The host's background colours as RGB values (red in the low byte), kept while the module
// stays loaded.
struct BackColours {
  int drawing = 0x000000;
  int layouts = 0xFFFFFF;
};

BackColours& backColours() {
  static BackColours colours;
  return colours;
}
}  // namespace

FORMWORK_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {
  switch (message) {
    case AcRx::kInitAppMsg:
      acrxRegisterAppMDIAware(appId);
      MoRcFormwork::rxInit();
      MoRcOwner::rxInit();
      MoRcFormworkCut::rxInit();
      MoRcFormworkCut2d::rxInit();
      MoShLine::rxInit();
      MoShArc::rxInit();
      MoShCircle::rxInit();
      MoShEllipse::rxInit();
      MoShPolyline::rxInit();
      FQStringArray::rxInit();
      acrxBuildClassHierarchy();
      break;
    case AcRx::kUnloadAppMsg:
      FQStringArray::rxUninit();
      MoShPolyline::rxUninit();
      MoShEllipse::rxUninit();
      MoShCircle::rxUninit();
      MoShArc::rxUninit();
      MoShLine::rxUninit();
      MoRcFormworkCut2d::rxUninit();
      MoRcFormworkCut::rxUninit();
      MoRcOwner::rxUninit();
      MoRcFormwork::rxUninit();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

// The name of the current element; the text stays valid until the element changes.
FORMWORK_EXPORT const wchar_t* GetActualElementName() { return actualElementName().c_str(); }
static_assert(std::is_same_v<decltype(GetActualElementName), formwork_procedures::GetActualElementName>);

// Test-only: makes `name` the current element's name (null: none).
FORMWORK_EXPORT void StandInSetActualElementName(const wchar_t* name) {
  actualElementName() = name != nullptr ? name : L"";
}

// The layer tool of the product line for one layer kind: the kind is recorded and the script's
// answer (not 0: done) or else the next queued answer given; false (cancelled) when neither is.
FORMWORK_EXPORT bool LayerButtonUniversal(int layerKind) {
  layerTool().kinds.push_back(layerKind);
  if (const std::optional<cadhost::win::StandInAnswer> scripted =
          cadhost::win::takeStandInAnswer(formwork_procedures::kLayerButtonUniversalName)) {
    return scripted->result != 0;
  }
  if (layerTool().answers.empty()) return false;
  const bool answer = layerTool().answers.front();
  layerTool().answers.pop_front();
  return answer;
}
static_assert(std::is_same_v<decltype(&LayerButtonUniversal), formwork_procedures::LayerButtonUniversalProc>);

// The layer of the name in the working drawing, made when missing (the layer kind gives it no
// properties here); the null id for an empty name or a table that cannot be written.
FORMWORK_EXPORT AcDbObjectId MakeLayerUniversal(int /*layerKind*/, const wchar_t* name, int /*reserved*/) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr || name == nullptr || name[0] == L'\0') return AcDbObjectId::kNull;
  AcDbLayerTable* table = nullptr;
  if (database->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
  AcDbObjectId id;
  if (table->getAt(name, id) != Acad::eOk && table->upgradeOpen() == Acad::eOk) {
    auto* record = new AcDbLayerTableRecord;
    if (record->setName(name) != Acad::eOk || table->add(id, record) != Acad::eOk) {
      delete record;
      id = AcDbObjectId::kNull;
    } else {
      record->close();
    }
  }
  table->close();
  return id;
}
static_assert(std::is_same_v<decltype(&MakeLayerUniversal), formwork_procedures::MakeLayerUniversalProc>);

// Test-only: queues the next answer of LayerButtonUniversal.
FORMWORK_EXPORT void StandInQueueLayerButtonAnswer(bool answer) { layerTool().answers.push_back(answer); }

// Test-only: the layer kinds LayerButtonUniversal was run for, in order; `kinds` may be null
// to ask only their number.
FORMWORK_EXPORT int StandInLayerButtonKinds(int* kinds, int capacity) {
  const std::vector<int>& recorded = layerTool().kinds;
  for (int i = 0; kinds != nullptr && i < capacity && i < static_cast<int>(recorded.size()); ++i) {
    kinds[i] = recorded[static_cast<std::size_t>(i)];
  }
  return static_cast<int>(recorded.size());
}

// Test-only: forgets the recorded kinds and the queued answers.
FORMWORK_EXPORT void StandInResetLayerButton() {
  layerTool().kinds.clear();
  layerTool().answers.clear();
}

// The host's background colours: the drawing's into `first`, the layouts' into `second`,
// each when given; 1.
FORMWORK_EXPORT int GetAcadBackColorsRGB_Arx(int* first, int* second) {
  if (first != nullptr) *first = backColours().drawing;
  if (second != nullptr) *second = backColours().layouts;
  return 1;
}
static_assert(std::is_same_v<decltype(&GetAcadBackColorsRGB_Arx), formwork_procedures::GetAcadBackColorsProc>);

// Test-only: the background colours GetAcadBackColorsRGB_Arx answers from now on.
FORMWORK_EXPORT void StandInSetAcadBackColors(int drawing, int layouts) { backColours() = {drawing, layouts}; }

// The command MORCMAKECUTVIEW of the cut-view application: asks how the view's plane is found
// (1 and 3 picked formwork cuts, 3 with the block's display options; 2 a formwork and two
// points across it), fills the creation parameters from its own defaults (README.md), the
// drawing's current text style, the next view name and the current element's name, and
// makes the view (MakeCutView), which the user then places.
#include "MoRcCutViewCommand.h"

#include <cmath>
#include <string>

#include "base/AcDbResbuf.h"
#include "common/status/StatusText.h"
#include "concrete/cutview/CutViewCreation.h"
#include "concrete/cutview/CutViewParams.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbTextStyleTable.h"
#include "ed/AcEdOutput.h"
#include "ed/AcEdSystemVariables.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/AcEdInput.h"
#include "ge/AcGePlane.h"
#include "interfaces/FormworkProcedures.h"
#include "interfaces/SettingsModule.h"
#include "interfaces/UnitSettings.h"
#include "rx/AcEdCommandStack.h"
#include "win/WinApi.h"
#include "win/WinHost.h"

namespace {

constexpr const ACHAR* kCommandGroup = L"MORCCUTVIEW";
constexpr const ACHAR* kCommandName = L"MORCMAKECUTVIEW";

// The command's defaults, written down in README.md. The texts, end pieces and arrows are sizes
// on paper in metres, as the settings keep sizes: drawn at the unit factor times the drawing's
// scale (5 and 10 in a drawing in millimetres at 1:1, 100 and 200 at 1:20).
constexpr double kDepth = 10.0;  // mode 2: how far the view looks past its cut plane
constexpr double kScale = 1.0;
constexpr double kTextHeight = 0.005;
constexpr double kWidthFactor = 1.0;
constexpr double kMarkEndPieceLength = 0.01;
constexpr double kMarkArrowSize = 0.005;
constexpr const wchar_t* kTitlePrefix = L"Section";
constexpr const wchar_t* kScaleText = L"Scale";
// The title's second part is "N-N" of the view's name N, as the example drawing's view has it.
constexpr Adesk::UInt8 kLabelFlag = 1;
// The view's own display options (the block's are taken in mode 3 only).
constexpr Adesk::Int32 kOptions[4] = {1, 1, 0, 0};

// ERRNO after acedEntSel's error answer for an empty input.
constexpr short kEmptyInputErrno = 52;

// The name of the working drawing's current text style; empty when it does not open.
std::wstring CurrentTextStyleName() {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return std::wstring();
  AcDbTextStyleTableRecord* style = nullptr;
  if (acdbOpenObject(style, database->textstyle(), AcDb::kForRead) != Acad::eOk) return std::wstring();
  const ACHAR* name = nullptr;
  std::wstring copy;
  if (style->getName(name) == Acad::eOk && name != nullptr) copy = name;
  style->close();
  return copy;
}

// The current element's name, asked of the formwork application by name; empty without one.
std::wstring CurrentElementName() {
  HMODULE module = LoadLibraryW(formwork_procedures::kFormworkFileName);
  if (module == nullptr) return std::wstring();
  std::wstring name;
  if (auto* procedure = reinterpret_cast<formwork_procedures::GetActualElementName*>(
          GetProcAddress(module, "GetActualElementName"))) {
    if (const wchar_t* text = procedure()) name = text;
  }
  FreeLibrary(module);
  return name;
}

// The current formwork, asked of the settings module by name; null without one.
AcDbObjectId CurrentFormwork() {
  HMODULE module = LoadLibraryW(settings_module::kFileName);
  if (module == nullptr) return AcDbObjectId();
  AcDbObjectId id;
  if (auto* procedure =
          reinterpret_cast<formwork_procedures::GetActualFormwork*>(GetProcAddress(module, "GetActualFormwork"))) {
    id = procedure();
  }
  FreeLibrary(module);
  return id;
}

// Unit factor times drawing scale of the settings module's current units record, asked of the
// module by name: a size on paper times this is its size in the drawing. 1000 (a drawing in
// millimetres at 1:1) without the module or its record; a value not above 0 counts as 1.
double PaperFactor() {
  UnitSettings record;
  HMODULE module = LoadLibraryW(settings_module::kFileName);
  if (module != nullptr) {
    if (auto* procedure =
            reinterpret_cast<settings_module::GetSettingPtrProc>(GetProcAddress(module, "GetSettingPtr"))) {
      if (const UnitSettings* current = procedure()) record = *current;
    }
    FreeLibrary(module);
  }
  const auto positiveOrOne = [](double value) { return value > 0.0 && std::isfinite(value) ? value : 1.0; };
  return positiveOrOne(record.unitFactor) * positiveOrOne(record.drawingScale);
}

// The block of a new view: the command's defaults, the current text style, the next view
// name and the current element's name.
void FillParameters(CutViewParams& params) {
  const double paper = PaperFactor();
  params.scale = kScale;
  params.labelFlag = kLabelFlag;
  const std::wstring name = MoRcCutView::nextViewName();
  SetParamsText(params.name, name.c_str());
  params.makeTitle = 1;
  SetParamsText(params.titlePrefix, kTitlePrefix);
  SetParamsText(params.titleText, (name + L"-" + name).c_str());
  params.makeScaleLabel = 1;
  SetParamsText(params.scaleText, kScaleText);
  const std::wstring element = CurrentElementName();
  params.makeElementLabel = element.empty() ? 0 : 1;
  SetParamsText(params.elementName, element.c_str());
  const std::wstring style = CurrentTextStyleName();
  SetParamsText(params.textStyleName, style.c_str());
  SetParamsText(params.markTextStyleName, style.c_str());
  params.textHeight = kTextHeight * paper;
  params.markTextHeight = kTextHeight * paper;
  params.textWidthFactor = kWidthFactor;
  params.markTextWidthFactor = kWidthFactor;
  params.markShown = 1;
  params.markShowArrows = 1;
  params.markShowTexts = 1;
  params.markEndPieceLength = kMarkEndPieceLength * paper;
  params.markArrowSize = kMarkArrowSize * paper;
  params.option1 = kOptions[0];
  params.option2 = kOptions[1];
  params.option3 = kOptions[2];
  params.option4 = kOptions[3];
}

bool EmptyInputAnswered() {
  resbuf value{};
  return acedGetVar(L"ERRNO", &value) == RTNORM && value.restype == RTSHORT && value.resval.rint == kEmptyInputErrno;
}

// The picked entity opened for read (the caller closes it), or null.
AcDbEntity* OpenPicked(const ads_name name) {
  AcDbObjectId id;
  AcDbEntity* entity = nullptr;
  if (acdbGetObjectId(id, name) != Acad::eOk || acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) {
    return nullptr;
  }
  return entity;
}

// Modes 1 and 3: formwork cuts picked until Enter, each once. False when cancelled or when
// none was picked.
bool PickFormworkCuts(AcDbObjectIdArray& picked) {
  for (;;) {
    ads_name name = {0, 0};
    ads_point at = {0, 0, 0};
    const int result = acedEntSel(L"\nSelect a formwork cut <done>: ", name, at);
    if (result == RTERROR && EmptyInputAnswered()) break;
    if (result == RTERROR) continue;  // nothing at that point
    if (result != RTNORM) return false;
    AcDbEntity* entity = OpenPicked(name);
    if (entity == nullptr) continue;
    const AcDbObjectId id = entity->objectId();
    const bool formworkCut = MoRcFormworkCut::cast(entity) != nullptr;
    entity->close();
    if (!formworkCut) {
      acutPrintf(L"\nNot a formwork cut.\n");
    } else if (!picked.contains(id)) {
      picked.append(id);
    }
  }
  return !picked.isEmpty();
}

// Mode 2: the formwork (or one of its cuts, then the template of the new cut; else the
// formwork's active cut is) and the two points of the new cut. The cut plane stands across
// the template through the two points projected onto it; the view looks to the left of the
// line from the first point to the second, seen from the template's Z side, kDepth deep.
bool AskFormworkAndPoints(CutViewParams& params) {
  ads_name name = {0, 0};
  ads_point at = {0, 0, 0};
  if (acedEntSel(L"\nSelect the formwork or one of its cuts: ", name, at) != RTNORM) return false;
  AcDbEntity* entity = OpenPicked(name);
  if (entity == nullptr) return false;
  if (const MoRcFormworkCut* cut = MoRcFormworkCut::cast(entity)) {
    params.templateCutId = entity->objectId();
    params.formworkId = cut->getFormworkId();
  } else if (const MoRcFormwork* formwork = MoRcFormwork::cast(entity)) {
    params.formworkId = entity->objectId();
    params.templateCutId = formwork->activeCutId();
  }
  entity->close();
  if (params.formworkId.isNull() || params.templateCutId.isNull()) {
    acutPrintf(L"\nNot a formwork with a cut.\n");
    return false;
  }
  ads_point first = {0, 0, 0};
  ads_point second = {0, 0, 0};
  if (acedGetPoint(nullptr, L"\nFirst point of the cut: ", first) != RTNORM) return false;
  if (acedGetPoint(first, L"\nSecond point of the cut: ", second) != RTNORM) return false;

  MoRcFormworkCut* templateCut = nullptr;
  if (acdbOpenObject(templateCut, params.templateCutId, AcDb::kForRead) != Acad::eOk) return false;
  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis, zAxis;
  templateCut->getCoordinateSystem(origin, xAxis, yAxis, zAxis);
  templateCut->close();
  const AcGePlane plane(origin, xAxis, yAxis);
  const AcGePoint3d start = AcGePoint3d(first[0], first[1], first[2]).project(plane, zAxis);
  const AcGePoint3d end = AcGePoint3d(second[0], second[1], second[2]).project(plane, zAxis);
  const AcGeVector3d across = zAxis.crossProduct(end - start);
  if (across.isZeroLength()) {
    acutPrintf(L"\nThe two points do not make a line across the formwork.\n");
    return false;
  }
  params.cutStart = start;
  params.cutEnd = end;
  params.markStart = start;
  params.markEnd = end;
  params.viewDirection = across.normal() * kDepth;
  params.markDirection = params.viewDirection;
  params.cutPlane.set(AcGePlane(start, across.normal()));
  return true;
}

// The creation state set for the command and cleared again on every path.
class CreationState {
 public:
  CreationState(CutViewParams& params, Adesk::Int32 mode, const AcDbObjectIdArray& picked) {
    CurrentCutViewParams() = &params;
    CutViewOptionParams() = &params;
    CutViewCreateMode() = mode;
    PickedFormworkCutIds() = picked;
  }
  ~CreationState() {
    CurrentCutViewParams() = nullptr;
    CutViewOptionParams() = nullptr;
    CutViewCreateMode() = 0;
    PickedFormworkCutIds().setLogicalLength(0);
  }
  CreationState(const CreationState&) = delete;
  CreationState& operator=(const CreationState&) = delete;
};

// The command ends without a view: it says why and counts as failed.
void NoViewMade(const std::wstring& why) {
  acutPrintf(L"\nNo cut view was made: %s.\n", why.c_str());
  cadhost::ed::commands::failRunningCommand();
}

// What a view that was not made lacked, as far as the command can tell, ahead of the status:
// the current formwork of modes 1 and 3, or the answer to a message box shown while the view
// was being made (with the box's own text); empty when neither.
std::wstring WhatWasMissing(Adesk::Int32 mode, size_t boxesBefore) {
  if (mode != 2 && CurrentFormwork().isNull()) {
    return L"no current formwork (modes 1 and 3 make the view in the current formwork, which a script names "
           L"with ::answer GetActualFormwork 1 ...): ";
  }
  const auto& boxes = cadhost::win::recordedMessageBoxes();
  if (boxes.size() <= boxesBefore) return {};
  const cadhost::win::MessageBoxRecord& box = boxes.back();
  const std::wstring answer = box.defaulted ? L"the script did not answer it (::msgbox yes or ::msgbox no after "
                                              L"the line that shows it), so it answered " +
                                                  cadhost::win::messageBoxAnswerName(box.answer)
                                            : L"it was answered " + cadhost::win::messageBoxAnswerName(box.answer);
  return L"the message box \"" + box.text + L"\": " + answer + L": ";
}

void MakeCutViewCommand() {
  acedInitGet(RSG_NONULL, L"1 2 3");
  ACHAR answer[kAcedInputBufferSize] = {};
  if (acedGetKword(L"\nCut view mode [1/2/3]: ", answer) != RTNORM) return NoViewMade(L"no mode was given");
  const Adesk::Int32 mode = answer[0] - L'0';
  CutViewParams params;
  FillParameters(params);
  AcDbObjectIdArray picked;
  if (mode == 2 ? !AskFormworkAndPoints(params) : !PickFormworkCuts(picked)) {
    return NoViewMade(mode == 2 ? L"no formwork and cut line were given" : L"no formwork cut was picked");
  }
  const CreationState state(params, mode, picked);
  const size_t boxesBefore = cadhost::win::recordedMessageBoxes().size();
  if (const Acad::ErrorStatus status = MakeCutView(nullptr, nullptr, /*keepAngle=*/false); status != Acad::eOk) {
    NoViewMade(WhatWasMissing(mode, boxesBefore) + status::Describe(status));
  }
}

}  // namespace

void AddCutViewCommands() {
  acedRegCmds->addCommand(kCommandGroup, kCommandName, kCommandName, 0, &MakeCutViewCommand);
}

void RemoveCutViewCommands() { acedRegCmds->removeGroup(kCommandGroup); }

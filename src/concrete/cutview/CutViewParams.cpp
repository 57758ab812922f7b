// The texts of the cut-view parameter block, bounded both ways, and the process-wide creation
// state (put back as at load by ResetProcessState).
//
// The parameter block of the cut-view commands (fields in a fixed order, pinned by static_asserts;
// texts of 100 characters, cut to fit when written, read to at most 100 characters with or without a terminator) and
// the process-wide creation state the companion application sets (CurrentCutViewParams, CutViewOptionParams,
// CutViewCreateMode, PickedFormworkCutIds; reset with the process state).
#include "concrete/cutview/CutViewParams.h"

#include <algorithm>

#include "common/state/ProcessState.h"

void SetParamsText(CutViewParams::Text& field, const wchar_t* text) {
  std::size_t length = 0;
  if (text != nullptr) {
    while (length + 1 < CutViewParams::kTextCapacity && text[length] != L'\0') ++length;
    std::copy(text, text + length, field);
  }
  std::fill(field + length, field + CutViewParams::kTextCapacity, L'\0');
}

std::wstring ParamsText(const CutViewParams::Text& field) {
  const wchar_t* end = std::find(field, field + CutViewParams::kTextCapacity, L'\0');
  return std::wstring(field, end);
}

namespace {

struct CreationState {
  CutViewParams* currentParams = nullptr;
  CutViewParams* optionParams = nullptr;
  Adesk::Int32 createMode = 0;
  AcDbObjectIdArray pickedFormworkCutIds;
};

CreationState& State() {
  static CreationState state;
  return state;
}

void ResetCreationState() { State() = CreationState(); }

const ProcessStateRegistration kCreationStateReset("CutViewCreationState", &ResetCreationState);

}  // namespace

CutViewParams*& CurrentCutViewParams() { return State().currentParams; }
CutViewParams*& CutViewOptionParams() { return State().optionParams; }
Adesk::Int32& CutViewCreateMode() { return State().createMode; }
AcDbObjectIdArray& PickedFormworkCutIds() { return State().pickedFormworkCutIds; }

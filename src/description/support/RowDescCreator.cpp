// The row-description creator's label masks and the process-wide pointer to the current one,
// forgotten by the process-state reset, and whether the row cut picked last is shifted.
#include "description/support/RowDescCreator.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

#include "common/settings/ViewClass.h"
#include "common/state/ProcessState.h"
#include "common/units/SettingsAccess.h"

namespace {

// The view class whose row mask the run descriptions take (a row cut seen perpendicular).
constexpr std::int32_t kRowViewClass = 4;

CRowDescCreator* gCurrentCreator = nullptr;

void ResetCurrentCreator() { gCurrentCreator = nullptr; }

const ProcessStateRegistration kRegistration("CurrentRowDescCreator", &ResetCurrentCreator);

bool gRowCutShifted = false;

void ResetRowCutShifted() { gRowCutShifted = false; }

const ProcessStateRegistration kShiftedRegistration("RowCutShifted", &ResetRowCutShifted);

void CopyInto(wchar_t (&buffer)[CRowDescCreator::kMaskCapacity], std::wstring_view text) {
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(CRowDescCreator::kMaskCapacity - 1));
  std::wmemcpy(buffer, text.data(), length);
  buffer[length] = L'\0';
}

}  // namespace

CRowDescCreator::CRowDescCreator() { gCurrentCreator = this; }

CRowDescCreator::~CRowDescCreator() {
  if (gCurrentCreator == this) gCurrentCreator = nullptr;
}

void CRowDescCreator::loadDefaultMasks() {
  mask1_[0] = L'\0';
  mask2_[0] = L'\0';
  const FQDataBarDraw* barDraw = CurrentDataBarDraw();
  if (barDraw == nullptr) return;
  const wchar_t* mask = rebar::settings::DescriptionMask(*barDraw, kRowViewClass, /*rowDescription=*/true);
  if (mask == nullptr) return;
  const std::wstring_view text(mask);
  const std::size_t backslash = text.find(L'\\');
  CopyInto(mask1_, text.substr(0, backslash));
  if (backslash != std::wstring_view::npos) CopyInto(mask2_, text.substr(backslash + 1));
}

void CRowDescCreator::maskBuffers(wchar_t*& first, wchar_t*& second) {
  first = mask1_;
  second = mask2_;
}

CRowDescCreator* CurrentRowDescCreator() { return gCurrentCreator; }

bool RowCutShifted() { return gRowCutShifted; }

void SetRowCutShifted(bool shifted) { gRowCutShifted = shifted; }

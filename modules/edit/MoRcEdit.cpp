// Stand-in of the product line's edit module MoRcEdit.dll: BubleDlg and RowDescDlg record the
// block they receive (the common values, "*" for a value marked as differing), apply the field
// changes of their answer ("::answer BubleDlg 1 mask1=&N withoutLeaders123=1 itemising=1") and
// answer its result; without an answer they change nothing and answer 0. The record of every
// call is read by tests (StandInCallCount, StandInCall, StandInClearCalls).
#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "interfaces/DescriptionEditParams.h"
#include "win/WinHost.h"

// Answers two edit dialogs without showing a window. Each dialog export turns its block into text
// with the matching Describe overload, appends that to one list shared by the module, and then
// lets Answer split the scripted values with Field and write them through the Change overload for
// the block's type. Recording comes before the changes, so the text shows what the caller passed
// in, not what it gets back.
#define EDIT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The list is built on first use and keeps growing across both dialogs, in call order, until
// StandInClearCalls.
std::vector<std::wstring>& calls() {
  static std::vector<std::wstring> instance;
  return instance;
}

// N is deduced from the array, so the limit always fits the field. Longer text is cut to N - 1
// characters: "abcdef" in a field of 4 becomes "abc" and the terminator.
template <std::size_t N>
void SetText(wchar_t (&field)[N], const std::wstring& text) {
  const std::size_t length = std::min(text.size(), N - 1);
  std::wmemcpy(field, text.data(), length);
  field[length] = L'\0';
}

// The exact comparison is sound because -1.0 has an exact binary form. Other values get six
// decimals, so 2.5 is recorded as "2.500000".
std::wstring Number(double value) { return value == -1.0 ? L"*" : std::to_wstring(value); }
std::wstring Number(std::int32_t value) { return value == -1 ? L"*" : std::to_wstring(value); }
std::wstring Text(const wchar_t* text) { return text != nullptr && text[0] != L'\0' ? std::wstring(text) : L"*"; }

std::wstring Describe(const BubbleEditParams& p) {
  std::wstring text = L"BubleDlg(";
  const wchar_t* masks[] = {p.mask1, p.mask2, p.mask3, p.mask4, p.mask5};
  // Masks are written as they stand, so an empty one gives "mask1=, ", while an empty layer name
  // below gives "*".
  for (int i = 0; i < 5; ++i) text += L"mask" + std::to_wstring(i + 1) + L"=" + masks[i] + L", ";
  text += L"withoutLeaders123=" + std::to_wstring(p.withoutLeaders123) +
          L", withoutLeaders45=" + std::to_wstring(p.withoutLeaders45) +
          L", absent=" + std::to_wstring(p.absentClasses) + L", numbers=";
  for (int i = 0; i < 5; ++i) text += (i > 0 ? L" " : L"") + std::to_wstring(p.positionNumbers[i]);
  text += L", bubble=" + Text(p.bubbleLayer) + L", leader=" + Text(p.leaderLayer) + L", number=" +
          Text(p.numberLayer) + L", text=" + Text(p.textLayer) + L")";
  return text;
}

// The labels differ from the names Change accepts: "marks" here is set by firstMark and
// secondMark, "distances" by distance1 to distance3. The four "lines" values are recorded only.
std::wstring Describe(const RowDimEditParams& p) {
  const FQDataConcreteDim& r = p.record;
  return L"RowDescDlg(textMode=" + Number(p.textMode) + L", options=" + std::to_wstring(p.options) +
         L", textSideCommon=" + std::to_wstring(p.textSideCommon) + L", marks=" + Number(p.firstMarkKind) + L" " +
         Number(p.secondMarkKind) + L", style=" + Text(r.textStyle()) + L", height=" + Number(r.textHeight) +
         L", width=" + Number(r.widthFactor) + L", offset=" + Number(r.textOffset) + L", markSize=" +
         Number(r.markSize) + L", distances=" + Number(r.dimensionDistance1) + L" " + Number(r.dimensionDistance2) +
         L" " + Number(r.dimensionDistance3) + L", lines=" + Number(r.lineDescriptionValue1) + L" " +
         Number(r.lineDescriptionValue2) + L" " + Number(r.lineDescriptionValue3) + L" " +
         Number(r.lineDescriptionValue4) + L", textSide=" + std::to_wstring(r.textSide) + L", concrete=" +
         std::to_wstring(r.concreteOption) + L")";
}

// Splits "name=value".
bool Field(const std::wstring& item, std::wstring& name, std::wstring& value) {
  // Only the first equals sign splits, so "mask1=a=b" gives the value "a=b", and "mask1=" an empty
  // one. An item without the sign is refused and leaves both outputs untouched.
  const std::size_t equals = item.find(L'=');
  if (equals == std::wstring::npos) return false;
  name = item.substr(0, equals);
  value = item.substr(equals + 1);
  return true;
}

// Text that does not start with a number gives 0, and anything after the digits is ignored: "12x"
// gives 12.
std::int32_t Int(const std::wstring& value) { return static_cast<std::int32_t>(std::wcstol(value.c_str(), nullptr, 10)); }
double Real(const std::wstring& value) { return std::wcstod(value.c_str(), nullptr); }

void Change(BubbleEditParams& p, const std::wstring& name, const std::wstring& value) {
  // Pointers to whole arrays keep the capacity in the type, which SetText needs to deduce its
  // limit.
  wchar_t(*masks[])[description_edit::kEditMaskCapacity] = {&p.mask1, &p.mask2, &p.mask3, &p.mask4, &p.mask5};
  for (int i = 0; i < 5; ++i) {
    if (name == L"mask" + std::to_wstring(i + 1)) SetText(*masks[i], value);
  }
  if (name == L"withoutLeaders123") p.withoutLeaders123 = Int(value);
  if (name == L"withoutLeaders45") p.withoutLeaders45 = Int(value);
  if (name == L"bubble") SetText(p.bubbleLayer, value);
  if (name == L"leader") SetText(p.leaderLayer, value);
  if (name == L"number") SetText(p.numberLayer, value);
  if (name == L"text") SetText(p.textLayer, value);
  if (name == L"itemising") p.applyItemingSettings = Int(value) != 0;
}

void Change(RowDimEditParams& p, const std::wstring& name, const std::wstring& value) {
  FQDataConcreteDim& r = p.record;
  if (name == L"textMode") p.textMode = Int(value);
  if (name == L"firstMark") p.firstMarkKind = Int(value);
  if (name == L"secondMark") p.secondMarkKind = Int(value);
  // Setting the side also marks it as common, even for textSide=0.
  if (name == L"textSide") {
    r.textSide = Int(value) != 0;
    p.textSideCommon = true;
  }
  if (name == L"style") r.setTextStyle(value.c_str());
  if (name == L"height") r.textHeight = Real(value);
  if (name == L"width") r.widthFactor = Real(value);
  if (name == L"offset") r.textOffset = Real(value);
  if (name == L"markSize") r.markSize = Real(value);
  if (name == L"distance1") r.dimensionDistance1 = Real(value);
  if (name == L"distance2") r.dimensionDistance2 = Real(value);
  if (name == L"distance3") r.dimensionDistance3 = Real(value);
  if (name == L"concrete") r.concreteOption = Int(value) != 0;
}

// The answer for the dialog: its result, after its field changes are applied to the block.
template <class Block>
int Answer(const char* procedure, Block& block) {
  const std::optional<cadhost::win::StandInAnswer> answer = cadhost::win::takeStandInAnswer(procedure);
  if (!answer) return 0;
  // Items are applied in order, so a later one wins over an earlier one for the same field. Items
  // without an equals sign and unknown names are skipped. The changes are made whatever the result
  // is, even 0.
  for (const std::wstring& item : answer->values) {
    std::wstring name, value;
    if (Field(item, name, value)) Change(block, name, value);
  }
  return answer->result;
}

}  // namespace

EDIT_EXPORT int BubleDlg(BubbleEditParams* params, FQDataItemingBar* /*bar*/, FQDataItemingNet* /*net*/, int /*mode*/) {
  // A null block is answered before recording, so such a call does not raise the count.
  if (params == nullptr) return 0;
  calls().push_back(Describe(*params));
  return Answer(description_edit::kBubbleDialogName, *params);
}
// With C linkage the symbol carries no parameter types, so this check is what stops the build when
// the signature departs from the interface.
static_assert(std::is_same_v<decltype(&BubleDlg), description_edit::BubbleDialogProc>);

EDIT_EXPORT int RowDescDlg(RowDimEditParams* params) {
  if (params == nullptr) return 0;
  calls().push_back(Describe(*params));
  return Answer(description_edit::kRowDimensionDialogName, *params);
}
static_assert(std::is_same_v<decltype(&RowDescDlg), description_edit::RowDimensionDialogProc>);

EDIT_EXPORT int StandInCallCount() { return static_cast<int>(calls().size()); }

// The call at `index` as text; null out of range.
EDIT_EXPORT const wchar_t* StandInCall(int index) {
  // The text belongs to the list: copy it before the next dialog call or StandInClearCalls, either
  // of which can invalidate the pointer.
  if (index < 0 || index >= StandInCallCount()) return nullptr;
  return calls()[static_cast<std::size_t>(index)].c_str();
}

// Indexes start again at 0 afterwards.
EDIT_EXPORT void StandInClearCalls() { calls().clear(); }

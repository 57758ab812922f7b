// The bar-row dimensions' edit in the edit module: their shared style values gathered into
// RowDimEditParams (a value that differs marked -1, -1.0 or an empty text-style name) and every
// value the accepted block sets written back into each dimension.
#include <cwchar>
#include <memory>
#include <string>

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "description/commands/editing/EditModule.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/support/DescriptionSupport.h"
#include "win/WinApi.h"

namespace {

// Edits the style values of several bar-row dimensions in one dialog of the edit module.
// EditBarRowDimensions loads the module, CollectRowDimEditParams folds the dimensions into one
// parameter block, the dialog changes that block in place, and ApplyRowDimEditParams writes it
// back if the answer is 1. The two halves are tied by marker values: what collecting marks as
// differing is skipped when writing, unless the dialog has put a real value there. A new value
// therefore needs its marker in both functions.
constexpr const wchar_t* kSourcePath =
    L"..\\..\\..\\..\\Shared module\\Description\\Description_ARX\\EditBarRowDimension";

void ErrorBox(const wchar_t* message) { FQ_ASSERTION_BOX(message, kSourcePath, kSourcePath); }

// The options the module is told for a dimension that marks every bar outside row styles 6 and 7.
constexpr std::int32_t kEveryBarOptions = 12;

// A value shared by every dimension read so far, or marked as differing for good.
template <class T>
struct Shared {
  T value{};
  bool differs = false;
  // Compares with the first value, not the previous one, and nothing resets `differs`. For 2.5,
  // 3.0, 2.5 the second call sets it and the third leaves it set, while `value` stays 2.5. Doubles
  // are compared exactly, without a tolerance.
  void take(const T& next, bool first) {
    if (first) value = next;
    else if (!(next == value)) differs = true;
  }
};

struct RowDimensionValues {
  Shared<std::int32_t> textMode, firstMark, secondMark;
  // Index 0 to 3 holds line description value 1 to 4; Read and CollectRowDimEditParams both rely
  // on this shift by one.
  Shared<std::int32_t> lineValues[4];
  Shared<double> textHeight, widthFactor, textOffset, markSize, distance1, distance2, distance3;
  Shared<bool> textSide;
  Shared<std::wstring> textStyle;
};

// Returns an empty string when there is no style or no name for it, which is also the marker for
// differing styles, so writing back leaves the style alone in both cases.
std::wstring TextStyleNameOf(const MoShBarRowDimension& dimension) {
  AcDbObjectId style;
  dimension.textStyleId(style);
  wchar_t* name = nullptr;
  if (style.isNull() || !GetTextStyleName(name, style)) return {};
  // Takes over the array GetTextStyleName allocated, so that it is released with delete[] once the
  // name has been copied.
  const std::unique_ptr<wchar_t[]> owned(name);
  return owned.get() != nullptr ? std::wstring(owned.get()) : std::wstring();
}

void Read(RowDimensionValues& values, const MoShBarRowDimension& dimension, bool first) {
  // A dimension without text counts as mode 0, so one without text beside one with text in mode 2
  // is reported as differing.
  values.textMode.take(dimension.hasText() ? dimension.textMode() : 0, first);
  values.firstMark.take(dimension.firstMarkKind(), first);
  values.secondMark.take(dimension.secondMarkKind(), first);
  values.lineValues[0].take(dimension.lineDescriptionValue1(), first);
  values.lineValues[1].take(dimension.lineDescriptionValue2(), first);
  values.lineValues[2].take(dimension.lineDescriptionValue3(), first);
  values.lineValues[3].take(dimension.lineDescriptionValue4(), first);
  values.textHeight.take(dimension.textHeight(), first);
  values.widthFactor.take(dimension.widthFactor(), first);
  values.textOffset.take(dimension.textOffset(), first);
  values.markSize.take(dimension.markSize(), first);
  values.distance1.take(dimension.dimensionDistance1(), first);
  values.distance2.take(dimension.dimensionDistance2(), first);
  values.distance3.take(dimension.dimensionDistance3(), first);
  values.textSide.take(dimension.textSide(), first);
  values.textStyle.take(TextStyleNameOf(dimension), first);
}

template <class T>
T Or(const Shared<T>& shared, T differing) {
  return shared.differs ? differing : shared.value;
}

}  // namespace

bool CollectRowDimEditParams(RowDimEditParams& params, const AcDbObjectIdArray& dimensions) {
  RowDimensionValues values;
  bool first = true;
  for (const AcDbObjectId& id : dimensions) {
    OpenedObject<MoShBarRowDimension> dimension(id, AcDb::kForRead);
    // The block may be partly filled by now; the caller gives up on false and does not show it.
    if (!dimension) return false;
    // The options come from the first dimension alone; later ones do not change them.
    if (first) {
      const bool everyBar = dimension->everyBarFlag() && dimension->rowStyle() != 6 && dimension->rowStyle() != 7;
      params.options = everyBar ? kEveryBarOptions : 0;
    }
    Read(values, *dimension, first);
    params.record.concreteOption = dimension->concreteOption();  // the last one read stays
    first = false;
  }
  // With an empty list the block keeps its initial values and the call still succeeds, so the
  // dialog is shown all the same.
  if (first) return true;
  FQDataConcreteDim& record = params.record;
  params.textMode = Or(values.textMode, -1);
  params.firstMarkKind = Or(values.firstMark, -1);
  params.secondMarkKind = Or(values.secondMark, -1);
  record.lineDescriptionValue1 = Or(values.lineValues[0], -1);
  record.lineDescriptionValue2 = Or(values.lineValues[1], -1);
  record.lineDescriptionValue3 = Or(values.lineValues[2], -1);
  record.lineDescriptionValue4 = Or(values.lineValues[3], -1);
  record.textHeight = Or(values.textHeight, -1.0);
  record.widthFactor = Or(values.widthFactor, -1.0);
  record.textOffset = Or(values.textOffset, -1.0);
  record.markSize = Or(values.markSize, -1.0);
  record.dimensionDistance1 = Or(values.distance1, -1.0);
  record.dimensionDistance2 = Or(values.distance2, -1.0);
  record.dimensionDistance3 = Or(values.distance3, -1.0);
  record.textSide = values.textSide.value;  // the first dimension's side
  // A bool has no spare value to mark a difference, so this separate flag tells whether the side
  // is shared.
  params.textSideCommon = !values.textSide.differs;
  record.setTextStyle(values.textStyle.differs ? L"" : values.textStyle.value.c_str());
  return true;
}

void ApplyRowDimEditParams(const RowDimEditParams& params, const AcDbObjectIdArray& dimensions) {
  const FQDataConcreteDim& record = params.record;
  AcDbObjectId textStyle;
  // Looked up once before the loop. An empty name, or one FindTextStyle does not find, leaves the
  // text style of each dimension unchanged.
  const bool styleGiven = record.textStyle() != nullptr && record.textStyle()[0] != L'\0' &&
                          FindTextStyle(record.textStyle(), textStyle);
  const auto setLength = [](MoShBarRowDimension& dimension, Acad::ErrorStatus (MoShBarRowDimension::*set)(double),
                            double value) {
    // An exact comparison is enough here, because the marker is assigned as -1.0 and is not the
    // result of a calculation.
    if (value != -1.0) (dimension.*set)(value);
  };
  const auto setValue = [](MoShBarRowDimension& dimension,
                           Acad::ErrorStatus (MoShBarRowDimension::*set)(Adesk::Int32), std::int32_t value) {
    // Skips any negative number, not just the marker -1; zero is a real value and is written.
    if (value >= 0) (dimension.*set)(value);
  };
  for (const AcDbObjectId& id : dimensions) {
    OpenedObject<MoShBarRowDimension> dimension(id, AcDb::kForWrite);
    // A dimension that does not open for write is passed over and the rest are still changed,
    // whereas collecting stops at the first that does not open.
    if (!dimension) continue;
    MoShBarRowDimension& target = *dimension;
    // The side is written only when it is marked as common; otherwise each dimension keeps its
    // own.
    if (params.textSideCommon) target.setTextAbove(record.textSide);
    if (params.firstMarkKind != -1) target.setEndMarkKind(params.firstMarkKind);
    if (params.secondMarkKind != -1) target.setInnerMarkKind(params.secondMarkKind);
    setValue(target, &MoShBarRowDimension::setTextMode, params.textMode);
    setValue(target, &MoShBarRowDimension::setLineDescParam3, record.lineDescriptionValue3);
    setValue(target, &MoShBarRowDimension::setLineDescParam2, record.lineDescriptionValue2);
    setValue(target, &MoShBarRowDimension::setLineDescParam4, record.lineDescriptionValue4);
    setValue(target, &MoShBarRowDimension::setLineDescParam1, record.lineDescriptionValue1);
    setLength(target, &MoShBarRowDimension::setMarkSize, record.markSize);
    // The three distances do not pair with the setters in numeric order: 1 is the extension line's
    // length, 3 its offset and 2 its extension.
    setLength(target, &MoShBarRowDimension::setExtLineLength, record.dimensionDistance1);
    setLength(target, &MoShBarRowDimension::setExtLineOffset, record.dimensionDistance3);
    setLength(target, &MoShBarRowDimension::setExtLineExtension, record.dimensionDistance2);
    setLength(target, &MoShBarRowDimension::setTextOffset, record.textOffset);
    setLength(target, &MoShBarRowDimension::setTextHeight, record.textHeight);
    setLength(target, &MoShBarRowDimension::setTextWidthFactor, record.widthFactor);
    if (styleGiven) target.setTextStyleId(textStyle);
    target.setConcreteOption(record.concreteOption);
  }
}

void EditBarRowDimensions(const AcDbObjectIdArray* dimensions) {
  if (dimensions == nullptr) return;
  HMODULE module = LoadLibraryW(description_edit::kEditModuleFileName);
  if (module == nullptr) {
    ErrorBox(L"Cannot load MoRcEdit.dll");
    return;
  }
  RowDimEditParams params;
  if (!CollectRowDimEditParams(params, *dimensions)) {
    FreeLibrary(module);
    return;
  }
  // Stays 0 when the dialog export is not found, so the test at the end writes nothing.
  int answer = 0;
  if (auto dialog = reinterpret_cast<description_edit::RowDimensionDialogProc>(
          GetProcAddress(module, description_edit::kRowDimensionDialogName))) {
    answer = dialog(&params);
  } else {
    ErrorBox(L"Cannot obtain a proc address");
  }
  FreeLibrary(module);
  // Writing waits until the dialog has closed, so any answer other than 1 needs no rollback.
  if (answer == 1) ApplyRowDimEditParams(params, *dimensions);
}

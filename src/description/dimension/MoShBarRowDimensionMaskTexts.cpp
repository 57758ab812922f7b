// MoShBarRowDimension: what the masks of its row descriptions ask of it: the count prefix, the
// values of the run a row description labels, and the texts of its first cut. The run texts
// of its line descriptions (run, spacing, count and bars per length texts) answer "no runs"
// (status::kNoPositionRuns) with an empty text until they are built; the distance text is
// measured between the points of the run's positions.
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "common/units/UnitsAndInputs.h"
#include "description/dimension/DimensionLineTexts.h"
#include "description/dimension/MoShBarRowDimension.h"

namespace {

enum RunCode : int { kSpacingCode = 3, kBarsPerLengthCode = 4, kRunBarsCode = 9, kPositionCode = 1 };

// The number written into the caller's buffer, cut to its capacity.
template <class... Args>
void WriteBounded(wchar_t* text, std::size_t capacity, const wchar_t* format, Args... args) {
  if (text == nullptr || capacity == 0) return;
  if (std::swprintf(text, capacity, format, args...) < 0) text[capacity - 1] = L'\0';
}

}  // namespace

void MoShBarRowDimension::setPositionRuns(const AcArray<PositionRun>& runs) {
  assertWriteEnabled();
  runs_ = runs;
}

bool MoShBarRowDimension::countPrefix(wchar_t* text, std::size_t capacity) const {
  assertReadEnabled();
  if (!isRow_ || cutIds_.length() <= 1) return false;
  WriteBounded(text, capacity, L"%dx", cutIds_.length());
  return true;
}

Acad::ErrorStatus MoShBarRowDimension::clampToRuns(RunQuery& query, wchar_t* text, std::size_t capacity) {
  assertReadEnabled();
  if (cutIds_.isEmpty()) return Acad::eNotApplicable;
  if (runs_.isEmpty()) return status::kNoPositionRuns;
  // The run that holds the first index, else the one whose start lies nearest.
  const PositionRun* run = &runs_[0];
  for (const PositionRun& candidate : runs_) {
    if (query.first >= candidate.first && query.first <= candidate.last) {
      run = &candidate;
      break;
    }
    if (std::abs(candidate.first - query.first) < std::abs(run->first - query.first)) run = &candidate;
  }
  query.first = std::clamp(query.first, run->first, std::max(run->first, run->last));
  query.last = std::clamp(query.last, query.first, std::max(query.first, run->last));
  query.preformatted = false;
  switch (query.code) {
    case kRunBarsCode:
      WriteBounded(text, capacity, L"%d", query.last - query.first + 1);
      return Acad::eOk;
    case kSpacingCode:
      WriteBounded(text, capacity, L"%f", run->spacing);
      return Acad::eOk;
    case kBarsPerLengthCode:
      if (!(run->spacing > 0.0)) return Acad::eInvalidInput;
      WriteBounded(text, capacity, L"%.2f", 1.0 / run->spacing);
      return Acad::eOk;
    default: {
      wchar_t* pointer = text;
      return getPropertyText(query.code, &pointer) == 0 ? Acad::eOk : Acad::eInvalidInput;
    }
  }
}

int MoShBarRowDimension::getPropertyText(int maskCode, wchar_t** text) {
  assertReadEnabled();
  if (cutIds_.isEmpty() || text == nullptr || *text == nullptr) return Acad::eNotApplicable;
  OpenedObject<MoRcBarCut> cut(cutIds_[0], AcDb::kForRead);
  if (!cut && cut.status() == Acad::eWasOpenForWrite) cut.open(cutIds_[0], AcDb::kForNotify);
  if (!cut) return cut.status();
  if (maskCode != kPositionCode) return cut->getPropertyText(maskCode, text);
  OpenedObject<MoRcBarDefinition> definition(cut->barDefinitionId(), AcDb::kForRead);
  if (!definition) return definition.status();
  if (const MoRcBarYardDefinition* yard = MoRcBarYardDefinition::cast(definition.get())) {
    definition.open(yard->baseDefinitionId(), AcDb::kForRead);
    if (!definition) return definition.status();
  }
  definition->copyItemKey(*text, MoRcBarDefinition::kPropertyTextCapacity);
  return Acad::eOk;
}

namespace {

// An empty text in the caller's buffer, when there is one.
void ClearText(wchar_t** text) {
  if (text != nullptr && *text != nullptr) **text = L'\0';
}

}  // namespace

Acad::ErrorStatus MoShBarRowDimension::runPropertyText(int, AcDbObjectId, Adesk::Int32, Adesk::Int32, wchar_t** text,
                                                       int, int, int, bool* changed, bool) {
  if (changed != nullptr) *changed = false;
  ClearText(text);
  return status::kNoPositionRuns;
}

Acad::ErrorStatus MoShBarRowDimension::distanceText(AcDbObjectId descriptionId, Adesk::Int32 start, Adesk::Int32 end,
                                                    AcGiTextStyle& textStyle, AcDbObjectId, wchar_t* text,
                                                    std::size_t capacity, double& height) {
  assertReadEnabled();
  if (text != nullptr && capacity > 0) text[0] = L'\0';
  if (!descriptionId.isNull()) {
    // The run of the linked description replaces the two positions.
    int i = 0;
    if (!descriptionIds_.find(descriptionId, i) || i >= descriptionIndices_.length()) {
      return status::kRefusedOrUnavailable;
    }
    const Adesk::Int32 run = descriptionIndices_[i];
    if (run < 0 || run >= runs_.length()) return status::kRefusedOrUnavailable;
    start = runs_[run].first;
    end = runs_[run].last;
  }
  const auto pointOf = [this](Adesk::Int32 position, AcGePoint3d& point) {
    const Adesk::Int32 i = position - firstIndex_;
    if (position < firstIndex_ || i >= positionPoints_.length()) return false;
    point = positionPoints_[i];
    return true;
  };
  AcGePoint3d first;
  AcGePoint3d last;
  if (!pointOf(start, first) || !pointOf(end, last)) return status::kRefusedOrUnavailable;
  UnitsAndInputs units;
  const std::wstring distance = PrintedLength(units, first.distanceTo(last), 1.0, /*trimmed=*/true);
  // A run of one position has no spacing to divide by: its spacing prints as 0.
  const Adesk::Int32 count = end - start;
  const double spacing = count != 0 ? first.distanceTo(last) / count : 0.0;
  std::wstring result;
  switch (textMode_) {
    case 1:
      result = distance;
      break;
    case 2:
    case 3:
      result = std::to_wstring(count) + L" x " + PrintedLength(units, spacing, 1.0, /*trimmed=*/true);
      if (textMode_ == 3) result += L" = " + distance;
      break;
    default:
      break;
  }
  if (text != nullptr && capacity > 0) {
    const std::size_t length = std::min(result.size(), capacity - 1);
    std::wmemcpy(text, result.c_str(), length);
    text[length] = L'\0';
  }
  prepareTextStyle();
  textStyle = textStyle_;
  height = textOffset_;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::spacingRangeText(AcDbObjectId, Adesk::Int32, Adesk::Int32, wchar_t** text,
                                                        bool) {
  ClearText(text);
  return status::kNoPositionRuns;
}

Acad::ErrorStatus MoShBarRowDimension::countText(AcDbObjectId, Adesk::Int32, Adesk::Int32, wchar_t** text) {
  ClearText(text);
  return status::kNoPositionRuns;
}

Acad::ErrorStatus MoShBarRowDimension::barsPerLengthText(AcDbObjectId, Adesk::Int32, Adesk::Int32, wchar_t** text,
                                                         bool) {
  ClearText(text);
  return status::kNoPositionRuns;
}

// MoShBarRowDimension: the texts its descriptions ask of it: the run text of a linked line
// description (count, spacing and length by the text mode), the values of a run that a row
// description's mask asks for (moved onto the run boundaries: the number of bars, the spacing
// or its range, the bars per unit length, anything else through the first cut), and the
// count prefix of several identical row cuts.
//
// Every text goes into the caller's buffer bounded by its capacity: a text that does not fit
// is cut and ended. Numbers handed to the mask language are written with "." whatever the
// locale.
//
// The printed spacing of the "=" total is read back with "." or "," as its decimal point, whatever the locale.
// Every text goes into the caller's buffer with its capacity; a longer text is cut and ended. The first cut's answer is
// read into a buffer of the property-text size and copied bounded.
#include <algorithm>
#include <cwchar>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/database/OpenForReadOrNotify.h"
#include "common/database/OpenedObject.h"
#include "common/geometry/VectorHelpers.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/runs/IndexRunIterator.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MaskLanguage.h"
#include "description/support/DescriptionSupport.h"

namespace {

// Decimals of the values handed to the mask language ("%f").
constexpr int kMaskDecimals = 6;
// Room for one printed number.
constexpr std::size_t kNumberCapacity = 100;

// The text copied into the caller's buffer, cut to its capacity and ended.
void PutText(wchar_t* text, std::size_t capacity, const std::wstring& value) {
  if (text == nullptr || capacity == 0) return;
  const std::size_t length = std::min(value.size(), capacity - 1);
  std::wmemcpy(text, value.c_str(), length);
  text[length] = L'\0';
}

void ClearText(wchar_t* text, std::size_t capacity) { PutText(text, capacity, std::wstring()); }

// A drawing length converted to its stored form.
double Converted(UnitsAndInputs& units, double length) {
  units.sizeForSaving(nullptr, &length);
  return length;
}

// A converted length printed as a dimension text, with the zeros after the point cut.
std::wstring PrintedTrimmed(UnitsAndInputs& units, double value) {
  wchar_t text[kNumberCapacity] = L"";
  units.dimensionText(&value, text);
  TrimTrailingZeros(text);
  return text;
}

// "%f", or "%f - %f" when the two differ.
std::wstring RangeText(double first, double second) {
  std::wstring text = MaskNumberText(first, kMaskDecimals);
  if (first != second) text += L" - " + MaskNumberText(second, kMaskDecimals);
  return text;
}

// The view transform and the position systems of a row cut, copied so that they outlive its open.
struct RowSystems {
  AcGeMatrix3d view;
  std::vector<std::optional<AcGeMatrix3d>> systems;

  explicit RowSystems(const MoRcBarRowCut& row) : view(row.viewTransform()) {
    AcArray<AcGeMatrix3d*> pointers;
    row.positionSystems(pointers);
    for (const AcGeMatrix3d* system : pointers) {
      systems.push_back(system != nullptr ? std::optional<AcGeMatrix3d>(*system) : std::nullopt);
    }
  }
  // A position outside the list has no system.
  bool has(Adesk::Int32 position) const {
    return position >= 0 && position < static_cast<Adesk::Int32>(systems.size()) &&
           systems[static_cast<std::size_t>(position)].has_value();
  }
  AcGePoint3d point(Adesk::Int32 position) const {
    return (view * *systems[static_cast<std::size_t>(position)]) * AcGePoint3d::kOrigin;
  }
};

// The smallest and largest of the spacings measured.
struct SpacingRange {
  double smallest = std::numeric_limits<double>::max();
  double largest = 0.0;
  bool measured = false;
  void add(double spacing) {
    smallest = std::min(smallest, spacing);
    largest = std::max(largest, spacing);
    measured = true;
  }
};

}  // namespace

bool MoShBarRowDimension::countPrefix(wchar_t* text, std::size_t capacity) const {
  assertReadEnabled();
  if (!runs_.isRow || runs_.cutIds.length() <= 1) return false;
  PutText(text, capacity, std::to_wstring(runs_.cutIds.length()) + L"x");
  return true;
}

bool MoShBarRowDimension::linkedRun(AcDbObjectId descriptionId, Adesk::Int32& start, Adesk::Int32& end,
                                    Acad::ErrorStatus& status) {
  status = Acad::eOk;
  int i = 0;
  if (descriptionId.isNull() || !links_.descriptionIds.find(descriptionId, i)) return false;
  IndexRunIterator runs(*this, runs_.singleRun);
  if (i >= links_.descriptionRuns.length() || links_.descriptionRuns[i] < 0 || !runs.gotoRun(links_.descriptionRuns[i])) {
    status = status::kRefusedOrUnavailable;
    return true;
  }
  runs.runBounds(start, end, /*adjust=*/true);
  return true;
}

Acad::ErrorStatus MoShBarRowDimension::clampToRuns(RunQuery& query, wchar_t* text, std::size_t capacity) {
  bool changed = false;
  Adesk::Int32 start = query.first;
  Adesk::Int32 end = query.last;
  const Acad::ErrorStatus status =
      runValueText(query.code, query.descriptionId, start, end, text, capacity, &changed, query.hasBarCountCode);
  query.first = start;
  query.last = end;
  query.preformatted = changed;
  return status;
}

Acad::ErrorStatus MoShBarRowDimension::runPropertyText(int code, AcDbObjectId descriptionId, Adesk::Int32 start,
                                                       Adesk::Int32 end, wchar_t** text, std::size_t capacity, int,
                                                       int, int, bool* changed, bool flag) {
  return runValueText(code, descriptionId, start, end, text != nullptr ? *text : nullptr, capacity, changed, flag);
}

Acad::ErrorStatus MoShBarRowDimension::runValueText(int code, AcDbObjectId descriptionId, Adesk::Int32& start,
                                                    Adesk::Int32& end, wchar_t* text, std::size_t capacity,
                                                    bool* changed, bool flag) {
  assertReadEnabled();
  ClearText(text, capacity);
  bool invalid = false;
  if (validateLinks(invalid) != Acad::eOk || invalid) return Acad::eNotApplicable;
  AcArray<Adesk::Int32> runs;
  collectRuns(runs, nullptr, /*addAddedPositions=*/false, /*addShownPositions=*/false);
  if (runs.isEmpty()) return status::kNoPositionRuns;
  // The run is moved onto the run boundaries, the nearer neighbour first.
  if (start < runs_.firstIndex) {
    start = runs_.firstIndex;
  } else if (!runs.contains(start)) {
    if (runs.contains(start + 1)) {
      start += 1;
    } else if (runs.contains(start - 1)) {
      start -= 1;
    }
  }
  if (end > runs_.lastIndex) {
    end = runs_.lastIndex;
  } else if (!runs.contains(end)) {
    if (runs.contains(end - 1)) {
      end -= 1;
    } else if (runs.contains(end + 1)) {
      end += 1;
    }
  }
  if (start == end) {
    start = runs.first();
    end = runs.last();
  }
  if (changed != nullptr) *changed = false;
  wchar_t* pointer = text;
  switch (code) {
    case kMaskDescribedBars:  // the bars of the run
      return countText(descriptionId, start, end, &pointer, capacity);
    case kMaskSpacing:
      return spacingRangeText(descriptionId, start, end, &pointer, capacity, flag);
    case kMaskBarsPerLength:
      return barsPerLengthText(descriptionId, start, end, &pointer, capacity, flag);
    default:
      return status::Code(propertyTextInto(code, text, capacity));
  }
}

int MoShBarRowDimension::getPropertyText(int maskCode, wchar_t** text) {
  // The platform's callers hand a buffer of the property-text size.
  return propertyTextInto(maskCode, text != nullptr ? *text : nullptr, MoRcBarDefinition::kPropertyTextCapacity);
}

int MoShBarRowDimension::propertyTextInto(int maskCode, wchar_t* text, std::size_t capacity) {
  assertReadEnabled();
  if (text == nullptr || capacity == 0) return Acad::eNotApplicable;
  bool invalid = false;
  if (runs_.cutIds.isEmpty() || validateLinks(invalid) != Acad::eOk || invalid) return Acad::eNotApplicable;
  ReadOrNotifyOpened<MoRcBarCut> cut(runs_.cutIds[0]);
  if (!cut) return cut.status();
  // The cut writes into a buffer of the size it knows; the answer is copied bounded.
  auto answer = std::make_unique<wchar_t[]>(MoRcBarDefinition::kPropertyTextCapacity);
  answer[0] = L'\0';
  wchar_t* pointer = answer.get();
  int status = Acad::eOk;
  if (maskCode != kMaskPosition) {
    status = cut->getPropertyText(maskCode, &pointer);
  } else {
    OpenedObject<MoRcBarDefinition> definition(cut->barDefinitionId(), AcDb::kForRead);
    if (!definition) return definition.status();
    if (const MoRcBarYardDefinition* yard = MoRcBarYardDefinition::cast(definition.get())) {
      definition.open(yard->baseDefinitionId(), AcDb::kForRead);
      if (!definition) return definition.status();
    }
    definition->copyItemKey(answer.get(), MoRcBarDefinition::kPropertyTextCapacity);
  }
  answer[MoRcBarDefinition::kPropertyTextCapacity - 1] = L'\0';
  if (status == Acad::eOk) PutText(text, capacity, answer.get());
  return status;
}

Acad::ErrorStatus MoShBarRowDimension::distanceText(AcDbObjectId descriptionId, Adesk::Int32 start, Adesk::Int32 end,
                                                    AcGiTextStyle& textStyle, AcDbObjectId, wchar_t* text,
                                                    std::size_t capacity, double& offset) {
  assertReadEnabled();
  ClearText(text, capacity);
  if (!descriptionId.isNull()) {
    Acad::ErrorStatus status = Acad::eOk;
    if (!linkedRun(descriptionId, start, end, status)) return status::kRefusedOrUnavailable;
    if (status != Acad::eOk) return status;
  }
  AcGePoint3d first;
  AcGePoint3d last;
  if (runs_.isRow) {
    if (runs_.cutIds.isEmpty()) return Acad::eNullObjectId;
    OpenedObject<MoRcBarRowCut> row(runs_.cutIds[0], AcDb::kForRead);
    if (!row) return row.status();
    const RowSystems systems(*row);
    if (systems.has(start) && systems.has(end)) {
      first = systems.point(start);
      last = systems.point(end);
    }
  } else {
    for (const auto& [position, point] : {std::pair{start, &first}, std::pair{end, &last}}) {
      if (position < 0 || position >= runs_.cutIds.length()) return Acad::eNullObjectId;
      OpenedObject<MoRcBarCut> cut(runs_.cutIds[position], AcDb::kForRead);
      if (!cut) return cut.status();
      *point = cut->totalTransform() * AcGePoint3d::kOrigin;
    }
  }
  UnitsAndInputs units;
  const double distance = Converted(units, first.distanceTo(last));
  const Adesk::Int32 count = end - start;
  std::wstring result;
  // A run whose bounds are equal has no spacing: modes 2 and 3 print the distance alone.
  if (style_.textMode == 1 || ((style_.textMode == 2 || style_.textMode == 3) && count == 0)) {
    result = PrintedTrimmed(units, distance);
  } else if (style_.textMode == 2 || style_.textMode == 3) {
    result = std::to_wstring(count) + L" x " + PrintedTrimmed(units, distance / count);
    if (style_.textMode == 3) result += L" = " + PrintedTrimmed(units, distance);
  }
  PutText(text, capacity, result);
  prepareTextStyle();
  textStyle = textLayout_.drawingStyle;
  offset = style_.textOffset;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::countText(AcDbObjectId descriptionId, Adesk::Int32 start, Adesk::Int32 end,
                                                 wchar_t** text, std::size_t capacity) {
  assertReadEnabled();
  wchar_t* buffer = text != nullptr ? *text : nullptr;
  ClearText(buffer, capacity);
  Adesk::Int32 runStart = start;
  Adesk::Int32 runEnd = end;
  Acad::ErrorStatus status = Acad::eOk;
  if (linkedRun(descriptionId, runStart, runEnd, status)) {
    if (status != Acad::eOk) return status;
    // Row styles 6 and 7 count the bars of the positions passed in.
    if (style_.rowStyle != 6 && style_.rowStyle != 7) {
      start = runStart;
      end = runEnd;
    }
  } else {
    if (end <= start) return status::kRefusedOrUnavailable;
    if (start > runs_.firstIndex || end < runs_.lastIndex) {
      IndexRunIterator runs(*this, runs_.singleRun);
      do {
        Adesk::Int32 s = 0;
        Adesk::Int32 e = 0;
        runs.runBounds(s, e, /*adjust=*/true);
        if (s == start || e == end || (start < s && e < end)) {
          start = s;
          end = e;
          break;
        }
      } while (runs.next());
    }
  }
  PutText(buffer, capacity, std::to_wstring(end - start + 1));
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::spacingRangeText(AcDbObjectId descriptionId, Adesk::Int32 start,
                                                        Adesk::Int32 end, wchar_t** text, std::size_t capacity,
                                                        bool rangeWanted) {
  assertReadEnabled();
  wchar_t* buffer = text != nullptr ? *text : nullptr;
  ClearText(buffer, capacity);
  if (!descriptionId.isNull()) {
    Acad::ErrorStatus status = Acad::eOk;
    if (linkedRun(descriptionId, start, end, status)) {
      if (status != Acad::eOk) return status;
    } else if (end <= start) {
      return status::kRefusedOrUnavailable;
    }
  }
  start = std::max(start, runs_.firstIndex);
  end = std::min(end, runs_.lastIndex);
  if (runs_.cutIds.isEmpty()) return Acad::eNullObjectId;
  UnitsAndInputs units;
  if (!runs_.isRow) {
    if (start < 0 || start >= runs_.cutIds.length()) return Acad::eNullObjectId;
    AcGePoint3d first;
    {
      OpenedObject<MoRcBarCut> cut(runs_.cutIds[start], AcDb::kForRead);
      if (!cut) return cut.status();
      first = cut->totalTransform() * AcGePoint3d::kOrigin;
    }
    if (start + 1 >= runs_.cutIds.length()) return Acad::eNullObjectId;
    OpenedObject<MoRcBarCut> next(runs_.cutIds[start + 1], AcDb::kForRead);
    if (!next) return next.status();
    const double spacing = Converted(units, first.distanceTo(next->totalTransform() * AcGePoint3d::kOrigin) * lineGeometry_.lengthScale);
    PutText(buffer, capacity, MaskNumberText(spacing, kMaskDecimals));
    return Acad::eOk;
  }
  const bool wholeRange = (style_.textMode > 1 && rangeWanted) || (start == runs_.firstIndex && end == runs_.lastIndex);
  AcArray<Adesk::Int32> runs;
  if (wholeRange) collectRuns(runs, nullptr, /*addAddedPositions=*/false, /*addShownPositions=*/false);
  ReadOrNotifyOpened<MoRcBarRowCut> row(runs_.cutIds[0]);
  if (!row) return row.status();
  const RowSystems systems(*row);
  SpacingRange range;
  if (wholeRange) {
    for (int k = 0; k + 1 < runs.length(); ++k) {
      const Adesk::Int32 e = runs[k];
      if (!systems.has(e) || !systems.has(e + 1)) continue;
      AcGeVector3d vector = systems.point(e + 1) - systems.point(e);
      vector.z = 0.0;
      if (!runs_.uniformBars) vector = ProjectVector(vector, lineGeometry_.barAxis);
      range.add(vector.length());
    }
  } else if (systems.has(start) && systems.has(start + 1)) {
    range.add(systems.point(start).distanceTo(systems.point(start + 1)));
  }
  // Nothing measured: no text, so that the description takes the cut's own value.
  if (!range.measured) return status::kNoPositionRuns;
  PutText(buffer, capacity,
          RangeText(Converted(units, range.smallest * lineGeometry_.lengthScale), Converted(units, range.largest * lineGeometry_.lengthScale)));
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::barsPerLengthText(AcDbObjectId, Adesk::Int32 start, Adesk::Int32 end,
                                                         wchar_t** text, std::size_t capacity, bool rangeWanted) {
  assertReadEnabled();
  wchar_t* buffer = text != nullptr ? *text : nullptr;
  ClearText(buffer, capacity);
  if (!runs_.isRow) return status::Code(propertyTextInto(kMaskBarsPerLength, buffer, capacity));
  if (runs_.cutIds.isEmpty()) return Acad::eNullObjectId;
  std::optional<RowSystems> systems;
  {
    OpenedObject<MoRcBarRowCut> row(runs_.cutIds[0], AcDb::kForRead);
    if (!row) return row.status();
    systems.emplace(*row);
  }
  AcArray<Adesk::Int32> entries;
  if ((style_.textMode > 1 && rangeWanted) || (start == runs_.firstIndex && end == runs_.lastIndex)) {
    collectRuns(entries, nullptr, /*addAddedPositions=*/false, /*addShownPositions=*/false);
  } else {
    entries.append(start);
    entries.append(end);
  }
  SpacingRange range;
  for (int k = 0; k + 1 < entries.length(); ++k) {
    const Adesk::Int32 e = entries[k];
    if (entries[k + 1] <= e || !systems->has(e) || !systems->has(e + 1)) continue;
    range.add(ProjectVector(systems->point(e + 1) - systems->point(e), lineGeometry_.barAxis).length());
  }
  if (!range.measured) return status::kNoPositionRuns;
  UnitsAndInputs units;
  const auto perLength = [&](double spacing) {
    const double converted = Converted(units, spacing * lineGeometry_.lengthScale);
    return converted != 0.0 ? 1.0 / converted : 0.0;
  };
  // The lower density first.
  PutText(buffer, capacity, RangeText(perLength(range.largest), perLength(range.smallest)));
  return Acad::eOk;
}

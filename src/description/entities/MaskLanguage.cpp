// The expansion of a mask for one described object: the literal text as it is, each code
// replaced by the value the object (or the description) gives for it, formatted by its unit
// digit; the count of bars of a bar cut by the counting rule, written as runs or as a sum.
#include "description/entities/MaskLanguage.h"

#include <cwchar>
#include <memory>
#include <string>

#include "common/base/BarRowDimensionLinks.h"
#include "common/base/MoFqEntity.h"
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/entities/MaskDescriptionQueries.h"
#include "description/entities/MoShDescription.h"
#include "description/support/DescriptionSupport.h"
#include "ge/AcGeTol.h"

namespace {

constexpr double kSamePointDistance = 1e-5;
constexpr const wchar_t* kNoValueText = L"?";

// The buffer a value text is asked into, emptied before each question so that a source that
// answers without writing leaves no earlier text behind.
class ValueBuffer {
 public:
  wchar_t** address() {
    text_[0] = L'\0';
    pointer_ = text_;
    return &pointer_;
  }
  std::wstring text() const { return std::wstring(text_, wcsnlen(text_, kMaskValueCapacity - 1)); }
  wchar_t* data() { return text_; }

 private:
  wchar_t text_[kMaskValueCapacity] = {};
  wchar_t* pointer_ = text_;
};

int AskEntity(MoFqEntity& entity, int code, ValueBuffer& buffer) {
  return entity.getPropertyText(code, buffer.address());
}

int AskDefinition(MoRcBarDefinition& definition, int code, ValueBuffer& buffer) {
  return definition.getPropertyText(code, buffer.address());
}

// Whether counts of several cuts are written as runs under the running command.
bool CountsAsRuns(const MoShDescription* description) {
  if (description == nullptr) return false;
  switch (CommandContext::Running().command()) {
    case Command::kManualDescription:
      return true;
    case Command::kSemiAutomaticDescription:
    case Command::kAutomaticDescription:
    case Command::kBarDescription:
    case Command::kRowDescription:
      return false;
    default:
      return DescriptionCountsAsRuns(description);
  }
}

// The per-cut counts written as runs: equal neighbours as "<length>x<count>", joined by "+".
std::wstring RunsText(const AcArray<int>& counts) {
  if (counts.isEmpty()) return kNoValueText;
  std::wstring text;
  for (int i = 0; i < counts.length();) {
    int j = i + 1;
    while (j < counts.length() && counts[j] == counts[i]) ++j;
    if (!text.empty()) text += L"+";
    if (j - i > 1) text += std::to_wstring(j - i) + L"x";
    text += std::to_wstring(counts[i]);
    i = j;
  }
  return text;
}

// The per-cut counts as one number, or the number of cuts times a common count.
std::wstring SumText(const AcArray<int>& counts, unsigned commonCount) {
  if (counts.isEmpty()) return std::to_wstring(commonCount);
  bool allEqual = counts[0] > 0;
  long long sum = 0;
  for (const int count : counts) {
    allEqual = allEqual && count == counts[0];
    sum += count;
  }
  if (!allEqual) return std::to_wstring(sum);
  if (counts.length() == 1) return std::to_wstring(counts[0]);
  std::wstring text = std::to_wstring(counts.length());
  if (counts[0] > 1) text += L"x" + std::to_wstring(counts[0]);
  return text;
}

// "&N" of a bar cut: the bars the description stands for on each of its cuts.
std::wstring CountText(MoRcBarCut& cut, MoShDescription* description, bool runs) {
  const DescribedBarsOfDescription described = DescribedBarsOf(description);
  unsigned commonCount = 0;
  AcArray<int> counts;
  CountDescribedBars(&cut, commonCount, described.ids, described.barIndices, &counts, runs,
                     described.distinctEndPoints);
  return DescribedBarsCountText(counts, commonCount, runs);
}

bool MaskHolds(const wchar_t* mask, const wchar_t* code) { return std::wcsstr(mask, code) != nullptr; }

// The per-cut counts as the mask items list them: in order, joined by "+".
std::wstring ListedCountText(MoRcBarCut& cut, MoShDescription* description, bool runs) {
  const DescribedBarsOfDescription described = DescribedBarsOf(description);
  unsigned commonCount = 0;
  AcArray<int> counts;
  CountDescribedBars(&cut, commonCount, described.ids, described.barIndices, &counts, runs,
                     described.distinctEndPoints);
  std::wstring text;
  for (const int count : counts) text += (text.empty() ? L"" : L"+") + std::to_wstring(count);
  return text;
}

// The codes of one mask for one object: the state they share, and the value chain. An
// expansion writes the values into a text; a listing makes mask items of them, where a bar
// cut's position number is its own answer and a dimension without runs answers nothing.
class Expansion {
 public:
  enum class Purpose { kExpanding, kListing };

  Expansion(AcDbObject* object, MoShDescription* description, MaskCodeSpans* spans,
            Purpose purpose = Purpose::kExpanding)
      : object_(object), description_(description), spans_(spans), purpose_(purpose), units_(CurrentMaskUnits()) {
    runs_ = CountsAsRuns(description);
    cut_ = MoRcBarCut::cast(object);
    dimension_ = dynamic_cast<BarRowDimensionLinks*>(object);
  }

  void run(const wchar_t* mask, OwnedText& output, bool prefixOnlyWithCounts) {
    if (dimension_ != nullptr) {
      AcDbObjectIdArray schemes;
      dimension_->schemeIds(schemes);
      if (!(CommandContext::Running().copies() && schemes.isEmpty())) dimension_->updateIdenticalCuts();
      if (!MaskHolds(mask, L"&I") &&
          (!prefixOnlyWithCounts || MaskHolds(mask, L"&B") || MaskHolds(mask, L"&F"))) {
        wchar_t prefix[kMaskValueCapacity] = {};
        if (dimension_->countPrefix(prefix, kMaskValueCapacity)) AppendToString(output, prefix);
      }
    }
    const wchar_t* cursor = mask;
    std::wstring piece;
    while (*cursor != L'\0') {
      if (CopyMaskLiteral(cursor, piece)) AppendToString(output, piece.c_str());
      int code = kMaskNoCode;
      int digit = 0;
      if (!ParseMaskCode(cursor, piece, code, digit)) break;
      write(output, piece, code, digit);
    }
  }

  // One item per code 1-11 and per diameter sign, in mask order.
  void list(const wchar_t* mask, bool onlyMissing, MaskItemList& items) {
    const wchar_t* cursor = mask;
    std::wstring piece;
    while (*cursor != L'\0') {
      CopyMaskLiteral(cursor, piece);
      int code = kMaskNoCode;
      int digit = 0;
      if (!ParseMaskCode(cursor, piece, code, digit)) break;
      if (code == kMaskNoCode && piece != kDiameterSignText) continue;
      kindOverride_ = units_.kind;
      decimalsOverride_ = units_.decimals;
      std::wstring value;
      bool preformatted = false;
      const bool found = seek(code, digit, value, preformatted);
      if (onlyMissing && found) continue;
      if (!found) value.clear();
      MaskItem item;
      item.code = code;
      item.setLabel(MaskCodeLabel(code).c_str());
      if (code == kMaskNoCode) {
        value = L"@";
      } else if (!preformatted) {
        FormatCodeValue(value, code, digit, kindOverride_, decimalsOverride_);
      }
      item.setValue(value.c_str());
      items.append(item);
    }
  }

 private:
  // The value of the code from the first source that gives one.
  bool seek(int code, int& digit, std::wstring& value, bool& preformatted) {
    preformatted = false;
    if (code == kMaskNoCode) return false;
    if (code == kMaskCount && cut_ != nullptr) {
      value = purpose_ == Purpose::kListing ? ListedCountText(*cut_, description_, runs_)
                                            : CountText(*cut_, description_, runs_);
      return true;
    }
    bool found = false;
    auto* entity = MoFqEntity::cast(object_);
    if (dimension_ != nullptr && entity != nullptr && IsBarDescription(description_)) {
      found = askDimension(*entity, code, digit, value, preformatted);
    } else if (entity != nullptr) {
      if (code == kMaskPosition && cut_ != nullptr && purpose_ == Purpose::kExpanding) {
        found = PositionNumberOfCut(*cut_, value) == 0;
        if (!found) found = ask(*entity, code, value);
      } else {
        found = ask(*entity, code, value);
      }
    } else if (auto* definition = MoRcBarDefinition::cast(object_)) {
      found = AskDefinition(*definition, code, buffer_) == 0;
      if (found) value = buffer_.text();
    }
    if (!found && description_ != nullptr) found = ask(*description_, code, value);
    return found;
  }

  bool ask(MoFqEntity& entity, int code, std::wstring& value) {
    if (AskEntity(entity, code, buffer_) != 0) return false;
    value = buffer_.text();
    return true;
  }

  // A bar-row dimension shown by a bar description: its runs when the description labels one.
  bool askDimension(MoFqEntity& entity, int code, int& digit, std::wstring& value, bool& preformatted) {
    const std::optional<DescribedRun> run = DescribedRunOf(description_);
    if (run) {
      BarRowDimensionLinks::RunQuery query;
      query.code = code;
      query.descriptionId = description_->objectId();
      query.first = run->first;
      query.last = run->last;
      query.digit = digit;
      query.unitKind = units_.kind;
      query.decimals = units_.decimals;
      query.hasBarCountCode = DescriptionHasBarCountCode(description_);
      buffer_.address();
      const Acad::ErrorStatus status = dimension_->clampToRuns(query, buffer_.data(), kMaskValueCapacity);
      if (status == Acad::eOk) {
        digit = query.digit;
        kindOverride_ = query.unitKind;
        decimalsOverride_ = query.decimals;
        preformatted = query.preformatted;
        value = buffer_.text();
        return true;
      }
      if (status != status::kNoPositionRuns || purpose_ == Purpose::kListing) return false;
    }
    return ask(entity, code, value);
  }

  void write(OwnedText& output, const std::wstring& codeText, int code, int digit) {
    std::wstring value;
    bool preformatted = false;
    kindOverride_ = units_.kind;
    decimalsOverride_ = units_.decimals;
    if (seek(code, digit, value, preformatted)) {
      if (!preformatted) FormatCodeValue(value, code, digit, kindOverride_, decimalsOverride_);
      const std::size_t before = output ? output->size() : 0;
      AppendToString(output, value.c_str());
      if (spans_ != nullptr) {
        MaskCodeSpan span;
        span.code = code;
        span.digit = digit;
        span.start = before;
        span.end = output->size() - 1;
        spans_->append(span);
      }
      return;
    }
    if (codeText == kDiameterSignText) {
      AppendToString(output, kDiameterSignText);
    } else if (codeText == L"&B" && cut_ != nullptr && cut_->isKindOf(MoRcBarRowCut::desc())) {
      OpenedObject<MoRcBarRowReference> row(cut_->barReferenceId(), AcDb::kForRead);
      AppendToString(output, row ? std::to_wstring(row->barCount(0)).c_str() : kNoValueText);
    } else {
      AppendToString(output, kNoValueText);
    }
  }

  AcDbObject* object_;
  MoShDescription* description_;
  MaskCodeSpans* spans_;
  Purpose purpose_;
  MaskUnits units_;
  bool runs_ = false;
  MoRcBarCut* cut_ = nullptr;
  BarRowDimensionLinks* dimension_ = nullptr;
  int kindOverride_ = 0;
  int decimalsOverride_ = 0;
  ValueBuffer buffer_;
};

}  // namespace

void ExpandMask(const wchar_t* mask, OwnedText& output, AcDbObject* object, MoShDescription* description,
                MaskCodeSpans* spans, bool prefixOnlyWithCounts) {
  const wchar_t* start = SkipLeadingBlanks(mask);
  if (start == nullptr || object == nullptr) return;
  // The value buffer is large: it lives on the heap, not on the caller's stack.
  auto expansion = std::make_unique<Expansion>(object, description, spans);
  expansion->run(start, output, prefixOnlyWithCounts);
}

void ExpandMaskForObject(const wchar_t* mask, OwnedText& output, AcDbObjectId objectId,
                         MoShDescription* description, MaskCodeSpans* spans, bool prefixOnlyWithCounts) {
  if (mask == nullptr) return;
  // An object open for write elsewhere is borrowed through a notify open.
  OpenedObject<AcDbObject> object(objectId, AcDb::kForRead, /*openErased=*/true);
  if (!object && !objectId.isNull()) object.open(objectId, AcDb::kForNotify, /*openErased=*/true);
  if (!object) {
    output = std::wstring(mask);
    return;
  }
  ExpandMask(mask, output, object.get(), description, spans, prefixOnlyWithCounts);
}

void ListMaskItems(bool onlyMissing, const wchar_t* mask, MaskItemList& items, AcDbObject* object,
                   MoShDescription* description) {
  const wchar_t* start = SkipLeadingBlanks(mask);
  if (start == nullptr || object == nullptr) return;
  auto listing = std::make_unique<Expansion>(object, description, nullptr, Expansion::Purpose::kListing);
  listing->list(start, onlyMissing, items);
}

void ListMaskItemsForObject(bool onlyMissing, const wchar_t* mask, MaskItemList& items, AcDbObjectId objectId,
                            MoShDescription* description) {
  if (mask == nullptr || objectId.isNull()) return;
  OpenedObject<AcDbObject> object(objectId, AcDb::kForRead, /*openErased=*/true);
  if (!object) return;
  ListMaskItems(onlyMissing, mask, items, object.get(), description);
}

std::wstring DescribedBarsCountText(const AcArray<int>& perCutCounts, unsigned commonCount, bool runs) {
  return runs ? RunsText(perCutCounts) : SumText(perCutCounts, commonCount);
}

int PositionNumberOfCut(MoRcBarCut& cut, std::wstring& text) {
  OpenedObject<MoRcBarDefinition> definition(cut.barDefinitionId(), AcDb::kForRead);
  if (!definition) return Acad::eNotApplicable;
  if (const MoRcBarYardDefinition* yard = MoRcBarYardDefinition::cast(definition.get())) {
    const AcDbObjectId baseId = yard->baseDefinitionId();
    definition.open(baseId, AcDb::kForRead);
    if (!definition) return Acad::eNotApplicable;
  }
  wchar_t key[kMaskValueCapacity] = {};
  definition->copyItemKey(key, kMaskValueCapacity);
  text = key;
  return Acad::eOk;
}

int DedupePoints(AcGePoint3dArray& points) {
  AcGePoint3dArray kept;
  for (const AcGePoint3d& point : points) {
    bool near = false;
    for (const AcGePoint3d& earlier : kept) near = near || point.distanceTo(earlier) < kSamePointDistance;
    if (!near) kept.append(point);
  }
  points = kept;
  return points.length();
}

// One label for several bar cuts: the cuts sorted into groups of equal bars, the mask expanded
// once per group with the group's summed count and bars per unit length in place of its own,
// the groups joined by " + "; and the names of the mask codes that the mask items show.
#include <cwchar>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/ResourceStrings.h"
#include "common/status/MessageNumbers.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/shapes/ShapeNames.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "description/entities/MaskLanguage.h"
#include "description/entities/MoShDescription.h"

namespace {

constexpr const wchar_t* kSourcePath = L"description/entities/LabelOfSeveralCuts.cpp";
constexpr const wchar_t* kGroupSeparator = L" + ";
// The most characters of one group's label, and of a text read for its sums.
constexpr std::size_t kMostGroupCharacters = 199;
constexpr std::size_t kMostSumTextCharacters = 103;
// "%f": the decimals the summed bars per unit length are written with before formatting.
constexpr int kSumDecimals = 6;

// The group's label rebuilt with the sums in place of the values of codes 2 and 4.
std::wstring WithSums(const std::wstring& text, const MaskCodeSpans& spans, long long count, double barsPerLength,
                      const MaskUnits& units) {
  std::wstring out;
  std::size_t kept = 0;
  for (const MaskCodeSpan& span : spans) {
    if (span.code != kMaskCount && span.code != kMaskBarsPerLength) continue;
    const std::size_t length = span.end + 1 - span.start;
    if (span.start < kept || span.start + length > text.size()) continue;
    out.append(text, kept, span.start - kept);
    std::wstring sum = span.code == kMaskCount ? std::to_wstring(count) : MaskNumberText(barsPerLength, kSumDecimals);
    FormatCodeValue(sum, span.code, span.digit, units.kind, units.decimals);
    out += sum;
    kept = span.start + length;
  }
  out.append(text, kept, std::wstring::npos);
  if (out.size() > kMostGroupCharacters) out.resize(kMostGroupCharacters);
  return out;
}

// The text the member gives for the code, read into a buffer emptied first; empty when it
// gives none. Bounded as the sums read it.
std::wstring MemberText(MoRcBarCut& member, int code) {
  auto buffer = std::make_unique<wchar_t[]>(kMaskValueCapacity);
  buffer[0] = L'\0';
  wchar_t* pointer = buffer.get();
  if (member.getPropertyText(code, &pointer) != 0) return std::wstring();
  std::wstring text(buffer.get(), wcsnlen(buffer.get(), kMaskValueCapacity - 1));
  if (text.size() > kMostSumTextCharacters) text.resize(kMostSumTextCharacters);
  return text;
}

// What decides whether a later cut joins the group its first cut started.
struct GroupKey {
  double diameter = 0.0;
  std::optional<std::wstring> name;
  AcDbObjectId definitionId;
  OwnedText text;
};

enum class Grouping { kByDiameterAndName, kByText };

// The key of the cut; false when its definition cannot be opened (diameter grouping only).
bool KeyOf(MoRcBarCut& cut, const wchar_t* mask, Grouping grouping, GroupKey& key) {
  if (grouping == Grouping::kByText) {
    key.definitionId = cut.barDefinitionId();
    ExpandMask(mask, key.text, &cut, /*description=*/nullptr, /*spans=*/nullptr, /*prefixOnlyWithCounts=*/false);
    return true;
  }
  OpenedObject<MoRcBarDefinition> definition(cut.barDefinitionId(), AcDb::kForRead);
  if (!definition) return false;
  key.diameter = definition->diameter();
  key.name = NameFirstPartCopy(definition.get());
  return true;
}

bool SameGroup(const GroupKey& reference, const GroupKey& key, Grouping grouping) {
  if (grouping == Grouping::kByText) return key.definitionId == reference.definitionId && key.text == reference.text;
  return key.diameter == reference.diameter && key.name.value_or(L"") == reference.name.value_or(L"");
}

bool HoldsAny(const wchar_t* mask, std::initializer_list<const wchar_t*> codes) {
  for (const wchar_t* code : codes) {
    if (std::wcsstr(mask, code) != nullptr) return true;
  }
  return false;
}

// Appends each group's label to the output as the group is finished ("+" between them);
// false when an id is not a bar cut.
bool AppendGroupLabels(const wchar_t* mask, const AcDbObjectIdArray& ids, MoShDescription* description,
                       OwnedText& output) {
  const MaskUnits units = CurrentMaskUnits();
  const Grouping grouping = HoldsAny(mask, {L"&A", L"&T", L"&L"}) ? Grouping::kByText : Grouping::kByDiameterAndName;
  std::vector<bool> placed(static_cast<std::size_t>(ids.length()), false);
  for (int first = 0; first < ids.length(); ++first) {
    if (placed[static_cast<std::size_t>(first)]) continue;
    GroupKey reference;
    OwnedText groupText;
    MaskCodeSpans spans;
    long long count = 0;
    double barsPerLength = 0.0;
    for (int i = first; i < ids.length(); ++i) {
      if (placed[static_cast<std::size_t>(i)]) continue;
      OpenedObject<MoRcBarCut> cut(ids[i], AcDb::kForRead);
      if (!cut) return false;
      GroupKey key;
      if (!KeyOf(*cut, mask, grouping, key)) return true;  // the groups finished so far
      if (i == first) {
        reference = std::move(key);
        ExpandMask(mask, groupText, cut.get(), description, &spans, /*prefixOnlyWithCounts=*/false);
      } else if (!SameGroup(reference, key, grouping)) {
        continue;
      }
      // Each answer is read into an emptied buffer: a member without a text adds nothing.
      count += static_cast<long long>(ReadMaskNumber(MemberText(*cut, kMaskCount)));
      barsPerLength += ReadMaskNumber(MemberText(*cut, kMaskBarsPerLength));
      placed[static_cast<std::size_t>(i)] = true;
    }
    if (output) output->append(kGroupSeparator);
    AppendToString(output, WithSums(groupText.value_or(L""), spans, count, barsPerLength, units).c_str());
  }
  return true;
}

}  // namespace

void makeString(const wchar_t* mask, OwnedText& output, const AcDbObjectIdArray& ids, MoShDescription* description) {
  if (ids.isEmpty() || mask == nullptr || *mask == L'\0') return;
  output.reset();
  try {
    if (!AppendGroupLabels(mask, ids, description, output)) output.reset();
  } catch (...) {
    // The output keeps the groups finished before.
    FQ_ASSERTION_BOX(L"Exception in makeString", kSourcePath, kSourcePath);
  }
}

std::wstring MaskCodeLabel(int code) {
  int number = 0;
  switch (code) {
    case kMaskNoCode: number = message::kMaskNameDiameterSign; break;
    case kMaskPosition: number = message::kMaskNamePosition; break;
    case kMaskCount: number = message::kMaskNameCount; break;
    case kMaskSpacing: number = message::kMaskNameSpacing; break;
    case kMaskBarsPerLength: number = message::kMaskNameBarsPerLength; break;
    case kMaskQuantity: number = message::kMaskNameQuantity; break;
    case kMaskSteel: number = message::kMaskNameSteel; break;
    case kMaskDiameter: number = message::kMaskNameDiameter; break;
    case kMaskLength: number = message::kMaskNameLength; break;
    case kMaskDescribedBars: number = message::kMaskNameDescribedBars; break;
    case kMaskFormworkQuantity:
    case kMaskFormworkQuantityBare: number = message::kMaskNameFormworkQuantity; break;
    default: return std::wstring();
  }
  const wchar_t* text = LoadResourceString(number, kResourceReload);
  return text != nullptr ? std::wstring(text) : std::wstring();
}

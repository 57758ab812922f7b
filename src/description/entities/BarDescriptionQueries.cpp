// MoShBarDescription: the queries of the description commands and the join of two equal
// descriptions: the formwork and the position number of what it describes, its label rows,
// what a selection marker of its drawing picked, the comparison of two contents and the merge
// of another description's leaders into this one.
// A joined label mask longer than the 300-character buffer of collectMaskItems is cut to 299
// characters.
// isSameContent answers false when the position number of either description cannot be evaluated
// ("&I" expands to nothing); labelRows takes the sizes of the caller's buffers and cuts each row to
// its buffer.
// rowKind and markerToLeaderIndex read a marker as the drawing numbers it (DescriptionMarkers.h:
// the bubble 1, laid-out row i at i + 2, then per node its base segment when base lines are on and
// its leaders), so the last mask row is a mask row, the last label row a label row, and with base
// lines a base segment is no leader.
// formworkId shows its assertion box captioned with its own source path.
#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <memory>

#include "common/base/MoRcEntity.h"
#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "description/entities/DescriptionMarkers.h"
#include "description/entities/MaskLanguage.h"
#include "description/entities/MoShBarDescription.h"
#include "description/parts/MaskItem.h"

namespace {

// The source path and caption of this file's assertion boxes.
constexpr const wchar_t* kSourcePath = L"description/entities/BarDescriptionQueries.cpp";

// The integer a text begins with: leading blanks and a sign allowed, 0 when no digit follows;
// a value beyond 32 bits is held at the nearest end.
Adesk::Int32 LeadingInteger(const std::wstring& text) {
  const long value = std::wcstol(text.c_str(), nullptr, 10);
  return static_cast<Adesk::Int32>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// The row's text; a row without text counts as empty.
const wchar_t* TextOf(const DescString& row) { return row.text() != nullptr ? row.text() : L""; }

// Copies the text into the buffer, cut to its size (the closing NUL included).
void CopyBounded(const wchar_t* text, wchar_t* buffer, int size) {
  if (buffer == nullptr || size < 1) return;
  const std::size_t length = std::min<std::size_t>(std::wcslen(text), static_cast<std::size_t>(size) - 1);
  std::wmemcpy(buffer, text, length);
  buffer[length] = L'\0';
}

}  // namespace

// With leaders the main object is asked; without them, or when it does not open, the null id.
void MoShBarDescription::formworkId(AcDbObjectId& out) const {
  out = AcDbObjectId();
  if (nodeCount() == 0) return;
  OpenedObject<AcDbObject> main(mainObjectId_, AcDb::kForRead);
  if (!main) return;
  MoRcEntity* entity = MoRcEntity::cast(main.get());
  if (entity == nullptr) {
    FQ_ASSERTION_BOX(L"Object is not a MoRcEntity", kSourcePath, kSourcePath);
    return;
  }
  AcDbObjectId formwork;
  if (entity->formworkId(&formwork) == Acad::eOk) out = formwork;
}

// "&I" expanded for the main object (the first leader's object when there is none).
Acad::ErrorStatus MoShBarDescription::positionNumber(Adesk::Int32& number) {
  AcDbObjectId object = mainObjectId_;
  if (object.isNull()) object = leaderNodes().firstObjectId();
  OwnedText text;
  ExpandMaskForObject(L"&I", text, object, this, nullptr, false);
  if (!text || text->empty()) return Acad::eNotApplicable;
  number = LeadingInteger(*text);
  return Acad::eOk;
}

// Both read the marker back through the drawing's own numbering (DescriptionMarkers.h).
Adesk::Int32 MoShBarDescription::rowKind(Adesk::Int32 marker) const {
  if (marker <= 0) return 0;
  switch (MarkerMeaning(*this, marker).kind) {
    case DescriptionMarker::Kind::kBubble:
      return 1;
    case DescriptionMarker::Kind::kMaskRow:
      return 2;
    case DescriptionMarker::Kind::kLabelRow:
      return 3;
    default:
      return 4;
  }
}

bool MoShBarDescription::markerToLeaderIndex(Adesk::Int32 marker, Adesk::Int32& leader) const {
  const DescriptionMarker meaning = MarkerMeaning(*this, marker);
  if (meaning.kind != DescriptionMarker::Kind::kLeader) return false;
  leader = meaning.index;
  return true;
}

void MoShBarDescription::labelRows(wchar_t* first, int firstSize, wchar_t* second, int secondSize) const {
  const int firstRow = maskRowCount_;
  CopyBounded(firstRow < rowCount() ? TextOf(rowAt(firstRow)) : L"", first, firstSize);
  CopyBounded(firstRow + 1 < rowCount() ? TextOf(rowAt(firstRow + 1)) : L"", second, secondSize);
}

bool MoShBarDescription::isSameContent(MoShBarDescription& a, MoShBarDescription& b) {
  if (a.rowCount() != b.rowCount()) return false;
  Adesk::Int32 numberA = 0;
  Adesk::Int32 numberB = 0;
  if (a.positionNumber(numberA) != Acad::eOk || b.positionNumber(numberB) != Acad::eOk) return false;
  if (numberA != numberB) return false;
  for (int i = 0; i < a.rowCount(); ++i) {
    if (std::wcscmp(TextOf(a.rowAt(i)), TextOf(b.rowAt(i))) != 0) return false;
  }
  AcArray<MaskItem> itemsA;
  AcArray<MaskItem> itemsB;
  a.collectMaskItems(false, nullptr, itemsA);
  b.collectMaskItems(false, nullptr, itemsB);
  return itemsA.length() == itemsB.length();
}

bool MoShBarDescription::mergeLeadersFrom(MoShBarDescription& other) {
  assertWriteEnabled();
  if (other.nodeCount() == 0) return false;
  const MoShRefLineNode* source = other.nodeAt(0);
  if ((source == nullptr || source->isEmpty()) && other.nodeCount() > 1) source = other.nodeAt(1);
  if (source == nullptr || source->isEmpty()) return true;

  int target = 0;
  if (nodeCount() == 0 || nodeAt(0) == nullptr) {
    target = 1;
    while (nodeCount() < 2) appendNode(nullptr);
    if (nodeAt(1) == nullptr) setNodeAt(1, std::make_unique<MoShRefLineNode>());
  }
  AcDbObjectIdArray described;
  describedObjectIds(described, true);
  AcDbObjectIdArray otherDescribed;
  other.describedObjectIds(otherDescribed, true);

  for (int i = 0; i < source->leaderCount(); ++i) {
    nodeAt(target)->appendLeader(std::make_unique<MoShRefLine>(source->leaderAt(i)));
  }
  for (const AcDbObjectId& id : otherDescribed) {
    if (described.contains(id)) continue;
    OpenedObject<AcDbObject> object(id, AcDb::kForWrite);
    if (!object) return false;
    if (MoRcBarCut* cut = MoRcBarCut::cast(object.get())) static_cast<void>(cut->addDescriptionId(objectId()));
    described.append(id);
  }
  return true;
}

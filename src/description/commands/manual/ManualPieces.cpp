// The pieces the single-description commands share.
#include "description/commands/manual/ManualPieces.h"

#include <algorithm>

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/status/MessageNumbers.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "db/AcDbEntity.h"
#include "description/commands/editing/EditDescriptions.h"
#include "description/commands/manual/DefaultMasks.h"
#include "description/commands/manual/PickedCuts.h"
#include "description/commands/utilities/CommandStrings.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarDescriptionPlain.h"
#include "description/scout/BarCutScout.h"
#include "ed/input/AcEdSelectionSets.h"
#include "interfaces/DescriptionDialogs.h"

namespace {

// Holds the steps that several description commands run around their own picking. Cuts are
// filtered by position number and snapped to a bar through the scout. A picked description is
// instead diverted into editing: further ones are gathered, those of the wrong kind or without a
// bar cut are dropped, and the rest go to EditDescriptions together. The remembered masks live in
// the caller's RememberedMasks: RememberedMask fills a dialog's buffer from them before it opens,
// and RememberMaskForAll stores the result afterwards.
constexpr const wchar_t* kSourcePath = L"DragBubble";

// Whether the description opens, is of the asked kind and describes a bar cut first.
bool EditableDescription(AcDbObjectId id, bool itemLess) {
  OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
  if (!description) {
    FQ_ASSERTION_BOX(L"Cannot open a description", kSourcePath, kSourcePath);
    return false;
  }
  // Plain descriptions and the others are edited separately, so one whose kind differs from the
  // asked one is dropped without a message.
  if ((MoShBarDescriptionPlain::cast(description.get()) != nullptr) != itemLess) return false;
  AcDbObjectIdArray described;
  description->describedObjectIds(described, /*resolve=*/false);
  if (described.isEmpty()) return false;
  // Only the first described object is tested; it stands for the whole description.
  OpenedObject<AcDbEntity> first(described[0], AcDb::kForRead);
  if (!first) {
    FQ_ASSERTION_BOX(L"Cannot open described object", kSourcePath, kSourcePath);
    return false;
  }
  return MoRcBarCut::cast(first.get()) != nullptr;
}

// The descriptions of a window selection of bar descriptions; false when it was cancelled.
bool SelectDescriptions(AcDbObjectIdArray& list) {
  // A one-link filter list: group code 0 compares the entity type. The braces leave the link to a
  // next entry null, which ends the list.
  resbuf filter{};
  filter.restype = 0;
  filter.resval.rstring = const_cast<wchar_t*>(L"MOSHBARDESCRIPTION");
  ads_name set{};
  const int answer = acedSSGet(nullptr, nullptr, nullptr, &filter, set);
  if (answer == RTCAN) return false;
  // A selection that finds nothing is no cancel: the list stays as it was and the caller goes on
  // with the description already picked.
  if (answer != RTNORM) return true;
  Adesk::Int32 length = 0;
  acedSSLength(set, &length);
  for (Adesk::Int32 i = 0; i < length; ++i) {
    ads_name entity{};
    AcDbObjectId id;
    if (acedSSName(set, i, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk) list.append(id);
  }
  // Selection sets are a limited resource in AutoCAD, so the set is released once its ids have
  // been copied.
  acedSSFree(set);
  return true;
}

RememberedMasks::Group* GroupOf(int viewClass, RememberedMasks& masks) {
  switch (viewClass) {
    case 1:
    case 4:
      return &masks.perpendicular;
    case 2:
    case 5:
      return &masks.parallel;
    case 3:
      return &masks.general;
    default:
      // Null tells both callers' side that the class has no group, and the mask buffer is then
      // left alone.
      return nullptr;
  }
}

}  // namespace

bool SameItemNumber(AcDbEntity* entity, void* itemNumber) {
  if (itemNumber == nullptr) {
    FQ_ASSERTION_BOX(L"Null pointer passed to compare data", kSourcePath, kSourcePath);
    return false;
  }
  int number = 0;
  if (ItemNumber(entity, &number) != Acad::eOk) {
    FQ_ASSERTION_BOX(L"Cannot get item number", kSourcePath, kSourcePath);
    return false;
  }
  // The pointer must lead to an int, as the cast cannot check it. With 12 behind it, cuts numbered
  // 12 pass and the others are filtered out.
  return number == *static_cast<const int*>(itemNumber);
}

Acad::ErrorStatus SnapToBarCut(AcDbObjectId cut, const AcGePoint3d* from, AcGePoint3d* to) {
  // Copied first because from and to may be the same variable, which nearestPoint writes while it
  // works.
  const AcGePoint3d start = *from;
  const CBarCutScout scout(cut);
  scout.nearestPoint(start, *to, nullptr, nullptr, nullptr, cut);
  return Acad::eOk;
}

Acad::ErrorStatus SnapToRowCut(AcDbObjectId cut, const AcGePoint3d* from, AcGePoint3d* to, int* position) {
  const AcGePoint3d start = *from;
  const CBarCutScout scout(cut);
  Adesk::Int32 bar = 0;
  scout.nearestPoint(start, *to, nullptr, &bar, nullptr, cut);
  // The index is first taken as an Adesk::Int32, the type the scout writes, and a caller that
  // needs only the point may pass null.
  if (position != nullptr) *position = bar;
  return Acad::eOk;
}

bool GatherDescriptionsForEdit(const AcDbObjectId* picked, bool windowSelect, bool itemLess) {
  if (picked == nullptr) return false;
  AcDbObjectIdArray described;
  {
    // The block closes the picked object before the editing starts. An id that opens as something
    // other than a bar description returns false, which tells the caller to go on with its own
    // command.
    OpenedObject<AcDbObject> object(*picked, AcDb::kForRead);
    if (!object) {
      FQ_ASSERTION_BOX(L"Cannot open description", kSourcePath, kSourcePath);
      return false;
    }
    auto* description = MoShBarDescription::cast(object.get());
    if (description == nullptr) return false;
    description->describedObjectIds(described, /*resolve=*/false);
  }
  // From here on the answer is true even if nothing gets edited, because the pick was a
  // description and must not be treated as a cut.
  if (described.isEmpty()) return true;
  int viewClass = 0;
  {
    OpenedObject<AcDbEntity> first(described[0], AcDb::kForRead);
    if (!first) {
      FQ_ASSERTION_BOX(L"Cannot open described object", kSourcePath, kSourcePath);
      return true;
    }
    if (MoRcBarCut::cast(first.get()) == nullptr) return true;
    // The view class of the first picked description's cut is passed on for the whole group.
    ViewClass(&viewClass, first.get());
  }
  AcDbObjectIdArray list;
  list.append(*picked);
  if (windowSelect) {
    if (!SelectDescriptions(list)) return true;
  } else {
    const std::wstring prompt = LoadCommandString(message::kPickDescriptionsToEdit, 3).value_or(L"");
    for (;;) {
      AcDbObjectId next;
      const int answer = PickDescriptionForEdit(prompt.c_str(), &next);
      // kOther asks again, a cancel drops the whole edit, and any remaining answer but a
      // description finishes the gathering and starts the edit.
      if (answer == edit_pick::kOther) continue;
      if (answer == edit_pick::kCancelled) return true;
      if (answer != edit_pick::kDescription) break;
      if (!list.contains(next)) list.append(next);
    }
  }
  AcDbObjectIdArray kept;
  for (const AcDbObjectId& id : list) {
    // The first picked description passes through this test too, so the list handed on may be
    // empty.
    if (EditableDescription(id, itemLess)) kept.append(id);
  }
  EditDescriptions(&viewClass, &kept, itemLess);
  return true;
}

void RememberedMask(int viewClass, wchar_t* mask, RememberedMasks& masks) {
  RememberedMasks::Group* group = GroupOf(viewClass, masks);
  if (group == nullptr || mask == nullptr) return;
  // The group is not marked as set here, so the default is read from the settings again until
  // RememberMaskForAll has stored a mask. If no default is found, the group's text stays as it is.
  if (!group->set) {
    wchar_t* defaultMask = nullptr;
    wchar_t* unused = nullptr;
    if (DefaultMasks(viewClass, &defaultMask, &unused, /*split=*/false, /*allocate=*/true, /*rowVariant=*/false) &&
        defaultMask != nullptr) {
      group->mask = defaultMask;
    }
    // Either pointer may still be null, which delete[] accepts.
    delete[] defaultMask;
    delete[] unused;
  }
  // One character is kept for the terminator: a mask of 300 or more characters is cut to 299.
  const std::size_t copied = std::min(group->mask.size(), static_cast<std::size_t>(DescDialogParams::kMaskCapacity - 1));
  group->mask.copy(mask, copied);
  mask[copied] = L'\0';
}

void RememberMaskForAll(const wchar_t* mask, RememberedMasks& masks) {
  const std::wstring text = mask != nullptr ? mask : L"";
  for (RememberedMasks::Group* group : {&masks.perpendicular, &masks.parallel, &masks.general}) {
    group->mask = text;
    // From now on the stored text counts even when it is empty, and the defaults are no longer
    // read.
    group->set = true;
  }
}

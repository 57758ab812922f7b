// MoRcBarYardDefinition: registration, the link to the base definition, and the operations
// that answer through the base: the list entry, the length text, the diameter, and the
// reshapes that take a bar from the base's count.
//
// What is its own: a member of a variable-length set ("MORC_YARD_DICT", "ITEMSYARD"): the soft link to its base
// (setBaseDefinitionId 107, baseDefinitionId 108); its list entry, length text (code 8) and diameter go through the
// base; it tells the base of its placed bars (changed +1, erased -1, not during UNDO, U, REDO, EXPLODE) and of its
// reshapes (splitAtPoint with the next member number, splitAtTwoPointsWithBase 109); it never answers an equal
// definition when posted.
#include "concrete/bar/variants/MoRcBarYardDefinition.h"

#include <cwchar>
#include <new>
#include <string>

#include "common/base/ClassRegistration.h"
#include "common/database/OpenedObject.h"
#include "common/status/MaskCodes.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/ListInMillimetres.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "common/database/OpenForReadOrNotify.h"
#include "ed/AcEdOutput.h"

namespace {

// The next number of the variable-length family: the start of the first gap, else the last
// number + 1, else 1 for an empty list (or one that cannot be opened). Numbers are never
// reused past the last one: a gap is taken only when the list reports one.
Adesk::Int32 NextYardNumber() {
  YardItemNumberList numbers;
  Adesk::Int32 start = 0;
  Adesk::Int32 gapLength = 0;
  if (numbers.firstGap(start, gapLength) == 0 && gapLength > 0) return start;
  Adesk::Int32 last = 0;
  const int status = numbers.lastNumber(last);
  if (status == status::kOutOfRange || status == Acad::eNullObjectId) return 1;
  return last + 1;
}

}  // namespace

ACRX_DEFINE_MEMBERS(MoRcBarYardDefinition);

void MoRcBarYardDefinition::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarYardDefinition", [] {
    return newAcRxClass(L"MoRcBarYardDefinition", L"MoRcBarDefinition", /*dwgVersion=*/23, kMaintenanceVersion,
                        kProxyFlags, &MoRcBarYardDefinition::createObject, L"MORCBARYARDDEFINITION",
                        L"MoRcBarYardDefinition");
  });
}

void MoRcBarYardDefinition::rxUninit() { UnregisterClass<MoRcBarYardDefinition>(); }

AcRxObject* MoRcBarYardDefinition::createObject() { return new (std::nothrow) MoRcBarYardDefinition(); }

MoRcBarYardDefinition::~MoRcBarYardDefinition() = default;

void MoRcBarYardDefinition::setBaseDefinitionId(AcDbObjectId baseId) {
  // Adding a member that is already linked (a placed bar's change) leaves it untouched, so
  // that a member open for read or notify can be counted.
  if (baseId_ == baseId) return;
  if (!objectId().isNull()) assertWriteEnabled();
  baseId_ = baseId;
}

AcDbObjectId MoRcBarYardDefinition::baseDefinitionId() const { return baseId_; }

Adesk::Int32 MoRcBarYardDefinition::baseItemNumber() const {
  OpenedObject<MoRcBarDefinition> base;
  if (OpenForReadOrNotify(base, baseId_) != Acad::eOk) return ItemNumberOf(this);
  return ItemNumberOf(base.get());
}

void MoRcBarYardDefinition::tellBaseYardChanged(Adesk::Int32 count) const {
  OpenedObject<MoRcBarBaseDefinition> base(baseId_, AcDb::kForWrite);
  if (base) base->yardChanged(objectId(), count);
}

void MoRcBarYardDefinition::reportBarsGone(Adesk::Int32 count) {
  bool dropped = false;
  {
    OpenedObject<MoRcBarBaseDefinition> base(baseId_, AcDb::kForWrite);
    if (!base) return;
    auto lists = [&] { return base->yardIds() != nullptr && base->yardIds()->contains(objectId()); };
    const bool listed = lists();
    base->yardChanged(objectId(), count);
    dropped = listed && !lists();
  }
  // The base's own erase of the member fails while this member is open for the caller.
  if (dropped && !objectId().isNull() && !isErased() && isWriteEnabled()) erase(true);
}

Acad::ErrorStatus MoRcBarYardDefinition::findEqualInDictionary(std::wstring*, AcDbObjectId*, AcGeMatrix3d*) {
  return Acad::eOk;
}

void MoRcBarYardDefinition::list() const {
  OpenedObject<MoRcBarBaseDefinition> base;
  if (OpenForReadOrNotify(base, baseId_) != Acad::eOk) return;
  const double setLength =
      base->length(/*rounded=*/Adesk::kTrue, /*withEnds=*/Adesk::kTrue, /*oneVariant=*/Adesk::kFalse, 0);
  acutPrintf(L"\n%14s Item : %s     Type : %s     Name : %s\n%14s Diameter : %.4f     Length : %.4f\n", L"",
             base->itemKey(), L"Slant Bar", base->name() != nullptr ? base->name() : L"", L"", base->diameter(),
             setLength);
  PrintListInMillimetres(base->diameter(), setLength);
}

int MoRcBarYardDefinition::getPropertyText(int code, wchar_t** text) {
  if (code == kMaskLength) {
    OpenedObject<MoRcBarBaseDefinition> base;
    if (OpenForReadOrNotify(base, baseId_) == Acad::eOk &&
        base->getPropertyText(kMaskLength, text) == Acad::eOk) {
      return Acad::eOk;
    }
  }
  return MoRcBarDefinition::getPropertyText(code, text);
}

Acad::ErrorStatus MoRcBarYardDefinition::setDiameter(double diameter, Adesk::Boolean apply, std::wstring* keyOut,
                                                     AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  assertWriteEnabled();
  OpenedObject<MoRcBarBaseDefinition> base(baseId_, AcDb::kForWrite);
  if (!base) return base.status();
  // The base opens every member of the set for write, this one included.
  const AcDbObjectId self = objectId();
  const bool reopen = !self.isNull() && close() == Acad::eOk;
  const Acad::ErrorStatus status = base->setDiameter(diameter, apply, keyOut, idOut, transformOut);
  base.close();
  if (reopen) {
    MoRcBarYardDefinition* again = nullptr;
    acdbOpenObject(again, self, AcDb::kForWrite);
  }
  return status;
}

Adesk::Int32 MoRcBarYardDefinition::splitAtPoint(AcGePoint3d point, Adesk::Int32 numberOne,
                                                 Adesk::Int32 numberTwo, AcGeMatrix3d* transformOne,
                                                 AcGeMatrix3d* transformTwo, AcDbObjectId* idOne,
                                                 AcDbObjectId* idTwo, Adesk::Boolean yardPieces,
                                                 Adesk::Int32 startVertex) {
  if (yardPieces) {
    if (numberOne > 0) {
      numberOne = NextYardNumber();
    } else if (numberTwo > 0) {
      numberTwo = NextYardNumber();
    }
  }
  const Adesk::Int32 result = MoRcBarDefinition::splitAtPoint(point, numberOne, numberTwo, transformOne,
                                                              transformTwo, idOne, idTwo, yardPieces, startVertex);
  reportBarsGone(1);
  return result;
}

Adesk::Int32 MoRcBarYardDefinition::splitAtTwoPointsWithBase(
    AcGePoint3d firstPoint, AcGePoint3d secondPoint, Adesk::Int32 numberOne, Adesk::Int32 numberTwo,
    AcGeMatrix3d* transformOne, AcGeMatrix3d* transformTwo, AcDbObjectId* idOne, AcDbObjectId* idTwo,
    Adesk::Boolean unused, Adesk::Boolean closedPieces, Adesk::Int32 firstStartVertex, Adesk::Int32 secondStartVertex,
    AcGeVector3d* offset) {
  AcGeVector3d closingOffset;
  const Adesk::Int32 flags =
      MoRcBarDefinition::splitAtTwoPoints(firstPoint, secondPoint, numberOne, numberTwo, transformOne, transformTwo, idOne, idTwo, unused,
                       closedPieces, firstStartVertex, secondStartVertex, offset, &closingOffset);
  // A refused split (a negative answer) changed nothing either.
  const bool unchanged = flags <= 0 || ((flags & 2) != 0 && (flags & 1) == 0) || ((flags & 8) != 0 && (flags & 4) == 0);
  if (!unchanged) reportBarsGone(1);
  return flags;
}

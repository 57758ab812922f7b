// MoRcBarDefinition: how many bars of the definition the drawing holds, counted through the
// owner formwork cuts and their placed bars, or through the counts the formworks of model
// space store; the value of the description-mask codes 5, 10 and 11.
#include <cwchar>

#include "common/database/OpenedObject.h"
#include "concrete/bar/BlockEntityWalker.h"
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"

namespace {

// Kind 11 counts placed bars without the formwork multiplier.
constexpr int kKindWithoutMultiplier = 11;

// A null filter admits every formwork, while an empty list admits none, because no id can be found
// in it.
bool passesFilter(const AcDbObjectIdArray* filter, AcDbObjectId formwork) {
  return filter == nullptr || filter->contains(formwork);
}

}  // namespace

// The two routes treat kind differently: the owner route applies it to every cut, while the
// formwork route takes stored totals as they are and applies kind only to the cuts it adds
// afterwards.
Acad::ErrorStatus MoRcBarDefinition::placedQuantity(int kind, double* quantity, const AcDbObjectIdArray* filter) {
  return secondFlag_ != 0 ? sumOverFormworks(kind, quantity, filter) : sumOverOwners(kind, quantity, filter);
}

// Writes text only on success, so after an error the caller's buffer is unchanged. The capacity
// counts wide characters and includes the terminator.
Acad::ErrorStatus MoRcBarDefinition::placedQuantityText(int kind, wchar_t* text, const AcDbObjectIdArray* filter,
                                                        std::size_t capacity) {
  double quantity = 0.0;
  const Acad::ErrorStatus status = placedQuantity(kind, &quantity, filter);
  if (status != Acad::eOk) return status;
  wchar_t formatted[kQuantityTextCapacity];
  // The format gives six decimals, so a quantity of 12 becomes 12.000000, which is 9 characters
  // and needs a capacity of at least 10. A negative length means that the local buffer was too
  // small or formatting failed.
  const int length = std::swprintf(formatted, kQuantityTextCapacity, L"%f", quantity);
  // A text that does not fit is refused whole rather than cut into a wrong number.
  if (text == nullptr || length < 0 || static_cast<std::size_t>(length) + 1 > capacity) return Acad::eInvalidInput;
  std::wmemcpy(text, formatted, static_cast<std::size_t>(length) + 1);
  return Acad::eOk;
}

// Without owners the answer is an error and quantity stays untouched, so a caller can tell this
// from a true sum of zero. An owner listed twice is counted twice.
Acad::ErrorStatus MoRcBarDefinition::sumOverOwners(int kind, double* quantity, const AcDbObjectIdArray* filter) {
  if (ownerIds_ == nullptr || ownerIds_->isEmpty()) return Acad::eInvalidInput;
  // A copy: counting opens other objects, which must not see the list change under the walk.
  const AcDbObjectIdArray owners = *ownerIds_;
  double sum = 0.0;
  for (int i = 0; i < owners.length(); ++i) {
    double ownerSum = 0.0;
    // An owner that cannot be counted adds nothing and does not stop the walk, so eOk does not
    // prove that every owner was read.
    if (ownerQuantityById(kind, owners.at(i), &ownerSum, filter) == Acad::eOk) sum += ownerSum;
  }
  if (quantity != nullptr) *quantity = sum;
  return Acad::eOk;
}

// Works in two passes: first the counts stored by the formworks of model space, then the owner
// cuts whose formwork gave no count. If formwork A stores 12 and B stores 0, and a cut of B holds
// 4 single bars with multiplier 2, the total is 12 + 4 * 2 = 20.
Acad::ErrorStatus MoRcBarDefinition::sumOverFormworks(int kind, double* quantity, const AcDbObjectIdArray* filter) {
  double total = 0.0;
  AcDbObjectIdArray countedFormworks;
  for (BlockEntityWalker walker; !walker.done(); walker.step()) {
    AcDbObjectId id;
    // The loop header does the stepping, so the walker must stay put here; each continue below
    // then still moves on by exactly one entity.
    if (walker.entityId(id, /*stepAfter=*/false) != Acad::eOk || id.isNull()) continue;
    {
      // The inner block ends this object's life before OpenFormwork opens the same id again.
      OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
      if (!entity || !entity->isKindOf(MoRcFormwork::desc()) || !passesFilter(filter, id)) continue;
    }
    MoRcFormwork* formwork = nullptr;
    Acad::ErrorStatus status = OpenFormwork(id, AcDb::kForRead, false, formwork);
    // Open elsewhere in another mode: read it through a notify open.
    if (status == Acad::eWasOpenForWrite || status == Acad::eWasOpenForUndo) {
      status = OpenFormwork(id, AcDb::kForNotify, false, formwork);
    }
    if (status != Acad::eOk) continue;
    // The stored count is looked up by this definition's id; kind and the multiplier play no part
    // here.
    const double formworkQuantity = formwork->totalBarCount(objectId());
    formwork->close();
    // Only a positive count marks the formwork as done. One that stores zero stays open to the
    // second pass, where its placed bars are counted directly.
    if (formworkQuantity > 0.0) {
      countedFormworks.append(id);
      total += formworkQuantity;
    }
  }
  // Unlike in sumOverOwners, a missing owner list is no error here, since the stored counts alone
  // can make up the total.
  if (ownerIds_ != nullptr) {
    const AcDbObjectIdArray owners = *ownerIds_;
    for (int i = 0; i < owners.length(); ++i) {
      OpenedObject<MoRcFormworkCut> owner(owners.at(i), AcDb::kForRead);
      if (!owner) continue;
      const AcDbObjectId formwork = owner->getFormworkId();
      // Skipping formworks that were already counted keeps their bars from entering the total
      // twice.
      if (countedFormworks.contains(formwork) || !passesFilter(filter, formwork)) continue;
      double ownerSum = 0.0;
      // The filter was applied just above, so null is passed on to avoid testing the same formwork
      // again.
      if (ownerQuantity(kind, owner.get(), &ownerSum, nullptr) == Acad::eOk) total += ownerSum;
    }
  }
  if (quantity != nullptr) *quantity = total;
  return Acad::eOk;
}

// Opens the cut and hands it to ownerQuantity. If the open fails, its status is returned and
// quantity is not written.
Acad::ErrorStatus MoRcBarDefinition::ownerQuantityById(int kind, AcDbObjectId owner, double* quantity,
                                                       const AcDbObjectIdArray* filter) {
  OpenedObject<MoRcFormworkCut> cut(owner, AcDb::kForRead);
  if (!cut) return cut.status();
  return ownerQuantity(kind, cut.get(), quantity, filter);
}

// A formwork outside the filter is a success with quantity 0, but one that cannot be opened is an
// error that leaves quantity unwritten.
Acad::ErrorStatus MoRcBarDefinition::ownerQuantity(int kind, MoRcFormworkCut* owner, double* quantity,
                                                   const AcDbObjectIdArray* filter) {
  if (owner == nullptr) return Acad::eNullObjectPointer;
  const AcDbObjectId formworkId = owner->getFormworkId();
  if (!passesFilter(filter, formworkId)) {
    if (quantity != nullptr) *quantity = 0.0;
    return Acad::eOk;
  }
  double multiplier = 1.0;
  {
    MoRcFormwork* formwork = nullptr;
    // The formwork is opened for kind 11 too, so a formwork that does not open makes the count
    // fail for every kind.
    const Acad::ErrorStatus status = OpenFormwork(formworkId, AcDb::kForRead, false, formwork);
    if (status != Acad::eOk) return status;
    if (kind != kKindWithoutMultiplier) multiplier = formwork->value41();
    formwork->close();
  }
  double sum = 0.0;
  const int count = owner->barReferenceCount();
  for (int i = 0; i < count; ++i) {
    const AcDbObjectId barId = owner->barReferenceAt(i);
    if (barId.isNull()) continue;
    OpenedObject<MoRcBarReference> bar(barId, AcDb::kForRead);
    // A cut can hold bars of other definitions, so only those that point back to this one count. A
    // bar that does not open is passed over.
    if (!bar || bar->definitionId() != objectId()) continue;
    const bool isRow = bar->isKindOf(MoRcBarRowReference::desc());
    // A row counts with its own number of bars, any other placed bar as one. A row of 8 and two
    // single bars with multiplier 3 give (8 + 1 + 1) * 3 = 30, or 10 for kind 11.
    sum += (isRow ? bar->barCount(0) : 1) * multiplier;
  }
  if (quantity != nullptr) *quantity = sum;
  return Acad::eOk;
}

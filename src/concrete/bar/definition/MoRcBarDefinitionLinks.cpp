// MoRcBarDefinition: the owner list (formwork cuts that hold placed bars of the definition),
// the summary list (bar summaries that list it), and the definition's side of the link
// protocol: what it passes on when a placed bar, a definition or a summary changes or is
// erased, and whom it tells when it is itself erased or unerased.
#include <algorithm>

#include "common/base/MoFqEntity.h"
#include "concrete/bar/definition/BarDefinitionUsers.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/BarFamily.h"
#include "rx/AcRxClass.h"

using namespace bar_detail;

namespace {

// Bar summaries are entities of the bar-summary application, known by class name only; while
// that class is not registered nothing is a bar summary.
bool IsBarSummary(const AcRxObject* object) {
  const AcRxClass* summary = acrxFindClass(L"MoRcBarSummary");
  return object != nullptr && summary != nullptr && object->isKindOf(summary);
}

bool Holds(const AcDbObjectIdArray& ids, AcDbObjectId id) { return ids.contains(id); }

// Sends erasedNotify(sender, erasing) to every id of the list that opens for read as an entity
// of the product line.
void TellErased(const AcDbObjectIdArray& ids, AcDbObject* sender, Adesk::Boolean erasing) {
  for (int i = 0; i < ids.length(); ++i) {
    OpenedObject<MoFqEntity> receiver(ids[i], AcDb::kForRead);
    if (receiver) receiver->erasedNotify(sender, erasing);
  }
}

}  // namespace

// ---- owner list ----

void MoRcBarDefinition::addOwner(AcDbObjectId formworkCut) {
  if (ownerIds_ == nullptr || Holds(*ownerIds_, formworkCut)) return;
  const WritableWhile writable(this);
  if (!writable.writable()) return;
  assertWriteEnabled();
  ownerIds_->append(formworkCut);
  // A variable definition's lengths are the mean over the bars of its rows: a cut that comes
  // to hold one of them (a copied row) changes them now, as the drawing opened again measures them.
  if (isVariable()) refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
}

void MoRcBarDefinition::removeOwner(AcDbObjectId formworkCut) {
  if (ownerIds_ == nullptr || !Holds(*ownerIds_, formworkCut)) return;
  const WritableWhile writable(this);
  if (!writable.writable()) return;
  assertWriteEnabled();
  ownerIds_->remove(formworkCut);
}

Acad::ErrorStatus MoRcBarDefinition::getOwners(AcDbObjectIdArray& out) const {
  if (ownerIds_ == nullptr) return Acad::eNullObjectId;
  out = *ownerIds_;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinition::ownerAt(int index, AcDbObjectId* out) {
  if (ownerIds_ == nullptr) return status::kOutOfRange;
  while (Holds(*ownerIds_, AcDbObjectId::kNull)) {
    const int before = ownerIds_->length();
    removeOwner(AcDbObjectId::kNull);
    if (ownerIds_->length() == before) break;  // the list could not be changed
  }
  if (index < 0 || index >= ownerIds_->length()) return status::kOutOfRange;
  if (out != nullptr) *out = (*ownerIds_)[index];
  return Acad::eOk;
}

void MoRcBarDefinition::collectPlacedBars(AcDbObjectIdArray& out) const {
  if (ownerIds_ == nullptr) return;
  BarDefinitionUsersOf().collectPlacedBars(objectId(), *ownerIds_, out);
}

// ---- summary list ----

Acad::ErrorStatus MoRcBarDefinition::addSummary(AcDbObjectId summary) {
  assertWriteEnabled();
  if (summaryIds_ == nullptr) return Acad::eNullObjectPointer;
  if (Holds(*summaryIds_, summary)) return status::kAlreadyListed;
  summaryIds_->append(summary);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinition::removeSummary(AcDbObjectId summary) {
  assertWriteEnabled();
  if (summaryIds_ == nullptr) return Acad::eNullObjectPointer;
  if (!Holds(*summaryIds_, summary)) return status::kNotListed;
  summaryIds_->remove(summary);
  return Acad::eOk;
}

void MoRcBarDefinition::clearSummaries() {
  if (summaryIds_ == nullptr) return;
  assertWriteEnabled();
  summaryIds_->removeAll();
}

// ---- link protocol ----

Acad::ErrorStatus MoRcBarDefinition::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  if (sender == nullptr) return Acad::eOk;
  if (!BarDefinitionUsersOf().isPlacedBar(sender) && !sender->isKindOf(MoRcBarDefinition::desc())) return Acad::eOk;
  if (summaryIds_ == nullptr) return Acad::eOk;
  const AcDbObjectIdArray summaries = *summaryIds_;
  for (int i = 0; i < summaries.length(); ++i) {
    OpenedObject<MoFqEntity> summary(summaries[i], AcDb::kForRead);
    if (summary && IsBarSummary(summary.get())) summary->modifiedNotify(this, context);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinition::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  if (sender == nullptr) return Acad::eOk;
  assertWriteEnabled();
  BarDefinitionUsers& users = BarDefinitionUsersOf();
  if (users.isPlacedBar(sender) && ownerIds_ != nullptr) {
    const AcDbObjectId ownerId = users.ownerCutOfPlacedBar(*sender);
    int ownerBars = 0;
    if (!users.placedBarCountOfOwner(ownerId, ownerBars)) return Acad::eOk;
    if (erasing) {
      if (ownerBars == 0) ownerIds_->remove(ownerId);
    } else if (!Holds(*ownerIds_, ownerId)) {
      ownerIds_->append(ownerId);
    }
    // A variable definition's lengths are the mean over the bars of its rows: a row erased or
    // brought back changes them now, as the drawing saved and opened again measures them.
    if (isVariable()) refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  } else if (IsBarSummary(sender)) {
    if (erasing) {
      removeSummary(sender->objectId());
    } else {
      addSummary(sender->objectId());
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinition::subErase(Adesk::Boolean erasing) {
  const Acad::ErrorStatus es = MoRcObject::subErase(erasing);
  if (es != Acad::eOk) return es;
  // Copies: a receiver may change the lists while it is told.
  if (ownerIds_ != nullptr && !ownerIds_->isEmpty()) TellErased(AcDbObjectIdArray(*ownerIds_), this, erasing);
  if (summaryIds_ != nullptr) TellErased(AcDbObjectIdArray(*summaryIds_), this, erasing);
  if (erasing) {
    freeItemNumber(itemKey_.c_str());
  } else {
    takeItemNumber(itemKey_.c_str());
  }
  return Acad::eOk;
}

int MoRcBarDefinition::eraseIfUnused(Adesk::Boolean force) {
  if (ownerIds_ != nullptr && !force && isVariable() && ownerIds_->length() != 1) return ownerIds_->length();
  const WritableWhile writable(this);
  return erase(true);
}

// A plain definition has nothing to pass on; the yard definitions tell their base definition.
void MoRcBarDefinition::placedBarModified(AcDbObject*) {}

// Nothing here; no caller in this system.
void MoRcBarDefinition::onBaseChanged(int) {}

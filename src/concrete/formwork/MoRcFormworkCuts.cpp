// MoRcFormwork and its cuts and cut views: adding cuts (names kept distinct, the cut views
// told), the placed bars of the cuts, special and active cuts, the notices of cuts and cut
// views, closing (cuts pointed back at the formwork), erasing (its name, and under ERASE its
// cuts and cut views) and IsFormworkSelectionComplete.
//
// Adding cuts (addCut, addCutById: hidden cuts made invisible and listed apart; a visible cut renamed by NextCutName
// while another visible cut bears its name without case; the cut views told through cutAdded), getCutIds,
// getBarReferences (the placed bars of the visible cuts owned by them), activation of the special and active cuts
// (the formwork held for read while the cut turns UCS and view), the notices (a changed cut goes on to the cut
// views; an erased cut leaves the visible list and the special and active ids, an unerased one listed nowhere comes
// back; an erased hidden cut stays in the hidden list, so its unerase does not list it twice; cut views leave and
// come back), subClose (cuts pointed back at the formwork), subErase (the name; under ERASE the cuts and cut views
// erased too) and IsFormworkSelectionComplete (worked out once per command, PerCommand of
// common/commands/CommandContext.h). The cut views are reached through MoFqEntity after a class check by name
// ("MoRcCutView"), as the cut-view folder lies above this one.
#include <string>
#include <string_view>

#include "common/commands/CommandContext.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/errors/MoFqException.h"
#include "common/status/MessageNumbers.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/formwork/FormworkNames.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/notices/ConcreteNotices.h"
#include "rx/AcRxClass.h"
#include "rx/TextNoCase.h"

namespace {

constexpr int kLeaveView = 2;   // activation mode that leaves UCS and view alone
constexpr int kForceView = 1;   // activation mode that turns the view even when it looks along the cut
constexpr const ACHAR* kCutViewClass = L"MoRcCutView";

bool Listed(const std::unique_ptr<AcDbObjectIdArray>& list, AcDbObjectId id) {
  return list != nullptr && list->contains(id);
}

// The cut views are a later layer than the formwork: they are reached through the link
// protocol of MoFqEntity, after a class check by name.
bool IsCutView(const AcRxObject* object) {
  AcRxClass* viewClass = acrxFindClass(kCutViewClass);
  return object != nullptr && viewClass != nullptr && object->isKindOf(viewClass);
}

// Gives every cut view of the list the notice (sender, context); views that do not open for
// write as cut views are passed over.
void TellCutViews(const AcDbObjectIdArray& views, AcDbObject* sender, AcDbVoidPtrArray* context) {
  for (const AcDbObjectId& id : views) {
    OpenedObject<MoFqEntity> view(id, AcDb::kForWrite);
    if (view && IsCutView(view.get())) view->modifiedNotify(sender, context);
  }
}

// Makes the cut's coordinate system the current UCS and turns the view to it.
void TurnViewToCut(MoRcFormworkCut& cut, int mode) {
  if (mode == kLeaveView) return;
  cut.setCurrentUcs();
  cut.setViewToCut(mode == kForceView);
}

}  // namespace

Acad::ErrorStatus MoRcFormwork::addCut(AcDbEntity* cut, bool hidden) {
  MoRcFormworkCut* formworkCut = MoRcFormworkCut::cast(cut);
  if (formworkCut == nullptr) return Acad::eInvalidInput;
  assertWriteEnabled();
  const AcDbObjectId id = cut->objectId();
  if (hidden) {
    if (hiddenCutIds_ == nullptr) hiddenCutIds_ = std::make_unique<AcDbObjectIdArray>();
    cut->setVisibility(AcDb::kInvisible, /*doSubents=*/true);
    if (Listed(cutIds_, id) || Listed(hiddenCutIds_, id)) return Acad::eOk;
    hiddenCutIds_->append(id);
  } else {
    // The other visible cuts are compared; the cut itself is open here and is not among them.
    while (formworkCut->name() != nullptr && hasCutNamed(formworkCut->name())) {
      formworkCut->setName(NextCutName(formworkCut->name()).c_str());
    }
    if (cutIds_ == nullptr) cutIds_ = std::make_unique<AcDbObjectIdArray>();
    if (Listed(cutIds_, id) || Listed(hiddenCutIds_, id)) return Acad::eOk;
    cutIds_->append(id);
  }
  cutAdded(cut);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormwork::addCutById(AcDbObjectId cut, bool hidden) {
  OpenedObject<AcDbEntity> entity(cut, AcDb::kForWrite);
  if (!entity) return Acad::eInvalidInput;
  return addCut(entity.get(), hidden);
}

void MoRcFormwork::getCutIds(AcDbObjectIdArray& out) const {
  assertReadEnabled();
  out = cutIds_ != nullptr ? *cutIds_ : AcDbObjectIdArray();
}

bool MoRcFormwork::hasCutNamed(const ACHAR* name) const {
  assertReadEnabled();
  if (cutIds_ == nullptr || name == nullptr) return false;
  for (const AcDbObjectId& id : *cutIds_) {
    const OpenedObject<MoRcFormworkCut> cut(id, AcDb::kForRead);
    if (cut && cut->name() != nullptr && cadhost::rx::equalsNoCase(cut->name(), name)) return true;
  }
  return false;
}

void MoRcFormwork::cutAdded(AcDbEntity* cut) {
  if (cutViewIds_ == nullptr) return;
  CutAddedNotice notice(cut);
  TellCutViews(*cutViewIds_, this, &notice);
}

void MoRcFormwork::getBarReferences(AcDbObjectIdArray& out) const {
  assertReadEnabled();
  out.setLogicalLength(0);
  if (cutIds_ == nullptr) return;
  AcDbObjectIdArray gathered;
  for (const AcDbObjectId& id : *cutIds_) {
    OpenedObject<MoRcFormworkCut> cut(id, AcDb::kForRead);
    if (!cut) cut.open(id, AcDb::kForNotify);
    if (!cut) continue;
    AcDbObjectIdArray bars;
    cut->getBarReferences(bars);
    gathered.append(bars);
  }
  for (const AcDbObjectId& id : gathered) {
    if (id.isNull() || !id.isValid() || out.contains(id)) continue;
    const OpenedObject<MoRcBarReference> bar(id, AcDb::kForRead);
    if (!bar || cutIds_->contains(bar->ownerCutId())) out.append(id);
  }
}

bool MoRcFormwork::activate(AcDbObjectId cut, int slot, int mode) {
  if (cut.isNull() || !Listed(cutIds_, cut)) return false;
  OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
  if (!opened) return false;
  // The view work may open the formwork again: it is held for read meanwhile.
  const bool downgraded = !objectId().isNull() && isWriteEnabled() && downgradeOpen() == Acad::eOk;
  TurnViewToCut(*opened, mode);
  opened.close();
  if (downgraded) upgradeOpen();
  if (isWriteEnabled()) assertWriteEnabled();
  if (slot >= 0) specialCutIds_[static_cast<std::size_t>(slot)] = cut;
  activeCutId_ = cut;
  return true;
}

bool MoRcFormwork::activateCut(AcDbObjectId cut, int mode) { return activate(cut, 0, mode); }
bool MoRcFormwork::activateCut2(AcDbObjectId cut, int mode) { return activate(cut, 1, mode); }
bool MoRcFormwork::activateCut3(AcDbObjectId cut, int mode) { return activate(cut, 2, mode); }

bool MoRcFormwork::activateCutAt(Adesk::Int32 index, int mode) {
  return cutIds_ != nullptr && index >= 0 && index < cutCount() && activate(cutIds_->at(index), 0, mode);
}
bool MoRcFormwork::activateCut2At(Adesk::Int32 index, int mode) {
  return cutIds_ != nullptr && index >= 0 && index < cutCount() && activate(cutIds_->at(index), 1, mode);
}
bool MoRcFormwork::activateCut3At(Adesk::Int32 index, int mode) {
  return cutIds_ != nullptr && index >= 0 && index < cutCount() && activate(cutIds_->at(index), 2, mode);
}

bool MoRcFormwork::setActiveCut(AcDbObjectId cut, int mode) {
  OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
  if (!opened) return false;
  const bool downgraded = mode != kLeaveView && !objectId().isNull() && isWriteEnabled() && downgradeOpen() == Acad::eOk;
  TurnViewToCut(*opened, mode);
  opened.close();
  if (downgraded) upgradeOpen();
  if (isWriteEnabled()) assertWriteEnabled();
  activeCutId_ = cut;
  return true;
}

bool MoRcFormwork::refreshCurrentCut(int mode) {
  OpenedObject<MoRcFormworkCut> cut(currentCutId_, AcDb::kForRead);
  if (!cut) return false;
  TurnViewToCut(*cut, mode);
  return true;
}

Acad::ErrorStatus MoRcFormwork::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  if (isObjectIdsInFlux()) return Acad::eOk;
  if (MoRcFormworkCut::cast(sender) == nullptr || context != nullptr || cutViewIds_ == nullptr) return Acad::eOk;
  // A copy: a view's reaction may reach this list.
  const AcDbObjectIdArray views = *cutViewIds_;
  TellCutViews(views, sender, nullptr);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormwork::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  if (sender == nullptr) return Acad::eOk;
  const AcDbObjectId id = sender->objectId();
  if (MoRcFormworkCut::cast(sender) != nullptr) {
    if (cutIds_ == nullptr) return Acad::eOk;
    assertWriteEnabled();
    if (erasing) {
      for (AcDbObjectId& special : specialCutIds_) {
        if (special == id) special = AcDbObjectId::kNull;
      }
      if (activeCutId_ == id) activeCutId_ = AcDbObjectId::kNull;
      cutIds_->remove(id);
    } else if (!Listed(cutIds_, id) && !Listed(hiddenCutIds_, id)) {
      // An erased hidden cut stayed in the hidden list, so its unerase does not list it twice.
      cutIds_->append(id);
    }
  } else if (sender->isA() != nullptr && sender->isA() == acrxFindClass(kCutViewClass)) {
    // A cut view of exactly that class (the class is found in the class dictionary, as the views
    // lie above the formwork).
    if (erasing) {
      removeCutView(id);
    } else {
      addCutView(id);
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormwork::subClose() {
  const Acad::ErrorStatus status = AcDbEntity::subClose();
  if (!isModified() || isObjectIdsInFlux() || objectId().isNull()) return status;
  for (const auto* list : {cutIds_.get(), hiddenCutIds_.get()}) {
    if (list == nullptr) continue;
    const AcDbObjectIdArray cuts = *list;
    for (const AcDbObjectId& id : cuts) {
      // Read first: a cut that already names this formwork is not raised to write, so that
      // its close has nothing to tell.
      OpenedObject<MoRcFormworkCut> cut(id, AcDb::kForRead);
      if (!cut || cut->isObjectIdsInFlux() || cut->getFormworkId() == objectId()) continue;
      if (cut->upgradeOpen() == Acad::eOk || cut->isWriteEnabled()) cut->setFormworkId(objectId());
    }
  }
  return status;
}

Acad::ErrorStatus MoRcFormwork::subErase(Adesk::Boolean erasing) {
  const Acad::ErrorStatus status = AcDbEntity::subErase(erasing);
  if (status != Acad::eOk || !name_) return status;
  if (erasing) {
    FreeFormworkName(name_->c_str());
  } else if (!RegisterFormworkName(name_->c_str())) {
    throw MoRcException(message::kFormworkNameTaken);
  }
  if (!erasing || !CommandContext::Running().is(Command::kErase)) return status;
  assertWriteEnabled();
  for (auto* list : {&cutIds_, &hiddenCutIds_, &cutViewIds_}) {
    if (*list == nullptr) continue;
    const AcDbObjectIdArray ids = **list;
    (*list)->setLogicalLength(0);
    for (const AcDbObjectId& id : ids) {
      OpenedObject<AcDbEntity> entity(id, AcDb::kForWrite);
      if (entity) entity->erase();
    }
  }
  return status;
}

namespace {

bool WorkOutFormworkSelection() {
  const std::shared_ptr<const CommandSelection> selected = CurrentCommandSelection();
  const CommandSelection& selection = *selected;
  AcDbObjectIdArray formworks;
  for (const AcDbObjectId& id : selection.ids()) {
    AcDbEntity* entity = nullptr;
    bool mustClose = false;
    OpenEntityOrNotify(entity, mustClose, id, AcDb::kForRead, /*openErased=*/false);
    if (entity == nullptr) continue;
    const bool isFormwork = entity->isKindOf(MoRcFormwork::desc());
    AcDbObjectId formwork;
    if (MoRcFormworkCut* cut = MoRcFormworkCut::cast(entity)) cut->formworkId(&formwork);
    if (mustClose) entity->close();
    if (isFormwork) return true;
    if (!formwork.isNull() && !formworks.contains(formwork)) formworks.append(formwork);
  }
  if (formworks.isEmpty()) return false;
  for (const AcDbObjectId& id : formworks) {
    const OpenedObject<MoRcFormwork> formwork(id, AcDb::kForRead);
    if (!formwork) continue;
    AcDbObjectIdArray cuts;
    formwork->getCutIds(cuts);
    for (const AcDbObjectId& cut : cuts) {
      if (!selection.contains(cut)) return false;
    }
  }
  return true;
}

}  // namespace

bool IsFormworkSelectionComplete() {
  // Every bar of a moved formwork asks; the selection and the formworks' cuts do not change
  // while the command runs, so the answer is worked out once per command.
  static PerCommand<bool> complete;
  return *complete.get(WorkOutFormworkSelection);
}

// MoShBarDescription: the mask codes only the description can answer: the number of bars of
// the position ("&T", counted over the model space for the formwork of what it describes) and
// the number of described bars ("&B"), and letting go of what was erased meanwhile.
// "&T" counts again while a round lets go of something erased, and stops when a round lets go of
// nothing, so it cannot spin; a model space that cannot be walked answers
// status::kRefusedOrUnavailable.
#include <cwchar>

#include "common/database/OpenedObject.h"
#include "common/status/Status.h"
#include "concrete/bar/BlockEntityWalker.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "description/entities/MaskLanguage.h"
#include "description/entities/MoShBarDescription.h"

int MoShBarDescription::getPropertyText(int maskCode, wchar_t** text) {
  if (text == nullptr || *text == nullptr) return 1;
  switch (maskCode) {
    case kMaskDescribedBars:
      std::swprintf(*text, kMaskValueCapacity, L"%d", static_cast<int>(leaderNodes().distinctLeaderCount()));
      return 0;
    case kMaskQuantity:
    case kMaskFormworkQuantity:
    case kMaskFormworkQuantityBare: {
      Adesk::Int32 count = 0;
      Acad::ErrorStatus status = Acad::eOk;
      // An erased object dropped changes what is counted: count again, as long as a round
      // drops something.
      for (;;) {
        const AcDbObjectId before = mainObjectId_;
        const int leadersBefore = leaderCount();
        const AcDbObjectId object = mainObjectId_.isNull() ? leaderNodes().firstObjectId() : mainObjectId_;
        status = countBarsOfPosition(object, count);
        if (status != Acad::eWasErased) break;
        if (mainObjectId_ == before && leaderCount() == leadersBefore) break;
      }
      if (status != Acad::eOk) return status;
      std::swprintf(*text, kMaskValueCapacity, L"%d", static_cast<int>(count));
      return 0;
    }
    default:
      return 1;
  }
}

Acad::ErrorStatus MoShBarDescription::countBarsOfPosition(AcDbObjectId id, Adesk::Int32& count) {
  count = 0;
  AcDbObjectId formworkCut;
  AcDbObjectId definition;
  {
    OpenedObject<AcDbObject> object(id, AcDb::kForRead);
    if (object.status() == Acad::eWasErased) {
      object.close();
      // What was counted is gone: the description lets go of it.
      const bool readOnly = !isWriteEnabled();
      if (readOnly) {
        const Acad::ErrorStatus upgraded = upgradeOpen();
        if (upgraded != Acad::eOk) return upgraded;
      }
      dropErasedReferences();
      if (readOnly) static_cast<void>(downgradeOpen());
      return Acad::eWasErased;
    }
    if (!object) return object.status();
    if (MoRcBarCut* cut = MoRcBarCut::cast(object.get())) {
      formworkCut = cut->formworkCutId();
      definition = cut->barDefinitionId();
    } else if (const MoRcBarReference* bar = MoRcBarReference::cast(object.get())) {
      formworkCut = bar->ownerCutId();
      definition = bar->definitionId();
    }
  }
  if (formworkCut.isNull()) return status::kNothingDone;

  AcDbObjectIdArray knownCuts;
  AcDbObjectId formwork;
  {
    OpenedObject<MoRcFormworkCut> cut(formworkCut, AcDb::kForRead);
    if (!cut) return cut.status();
    knownCuts.append(formworkCut);
    formwork = cut->getFormworkId();
  }
  BlockEntityWalker modelSpace;
  if (!modelSpace.isValid()) return status::kRefusedOrUnavailable;
  while (!modelSpace.done()) {
    AcDbObjectId entityId;
    if (modelSpace.entityId(entityId, /*stepAfter=*/true) != Acad::eOk) continue;
    OpenedObject<MoRcBarReference> bar(entityId, AcDb::kForRead);
    if (!bar) continue;
    const AcDbObjectId owner = bar->ownerCutId();
    bool belongs = knownCuts.contains(owner);
    if (!belongs) {
      OpenedObject<MoRcFormworkCut> ownerCut(owner, AcDb::kForRead);
      if (!ownerCut) return ownerCut.status();
      if (ownerCut->getFormworkId() == formwork) {
        knownCuts.append(owner);
        belongs = true;
      }
    }
    if (!belongs || bar->definitionId() != definition) continue;
    const MoRcBarRowReference* row = MoRcBarRowReference::cast(bar.get());
    count += row != nullptr ? row->barCount(0) : 1;
  }
  return Acad::eOk;
}

void MoShBarDescription::dropErasedReferences() {
  if (mainObjectId_.isErased()) {
    mainObjectId_ = AcDbObjectId();
    return;
  }
  mutableLeaderNodes().dropErasedLeaders();
  if (mutableLeaderNodes().isEmpty()) static_cast<void>(erase());
}

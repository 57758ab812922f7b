// MoShBarDescription: registration, the described cuts and the notices it records.
#include "description/entities/MoShBarDescription.h"

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/notices/ConcreteNotices.h"
#include "description/registration/DescriptionClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoShBarDescription);

void MoShBarDescription::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarDescription", L"MoShDescription", 7, &MoShBarDescription::pseudoConstructor);
}

Acad::ErrorStatus MoShBarDescription::attachToCut(AcDbObjectId cut) {
  assertWriteEnabled();
  if (!cutIds_.contains(cut)) cutIds_.append(cut);
  OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
  if (!opened) return opened.status();
  return opened->addDescriptionId(objectId());
}

Acad::ErrorStatus MoShBarDescription::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  LinkNotice notice = ModifiedNotice(sender, context);
  // A cut shown or hidden: the value it was given.
  if (const CutShownNotice* shown = NoticeOf<CutShownNotice>(context)) {
    notice.hasShownValue = true;
    notice.shownValue = shown->shown();
  }
  notices_.push_back(notice);
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarDescription::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  notices_.push_back(ErasedNotice(sender, erasing != 0));
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarDescription::subErase(Adesk::Boolean erasing) {
  const Acad::ErrorStatus status = MoShDescription::subErase(erasing);
  if (status != Acad::eOk) return status;
  TellPartnersOfErase(cutIds_, this, erasing != 0);
  return Acad::eOk;
}

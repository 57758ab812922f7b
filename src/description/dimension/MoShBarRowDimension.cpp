// MoShBarRowDimension: registration, the links the bar cuts read and the notices it records.
#include "description/dimension/MoShBarRowDimension.h"

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/notices/ConcreteNotices.h"
#include "description/registration/DescriptionClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoShBarRowDimension);

void MoShBarRowDimension::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarRowDimension", L"MoShDimension", 12, &MoShBarRowDimension::pseudoConstructor);
}

int MoShBarRowDimension::queryFlag1(int) { return 1; }
int MoShBarRowDimension::queryFlag2(int) { return 1; }

void MoShBarRowDimension::cutIds(AcDbObjectIdArray& out) const {
  assertReadEnabled();
  out.append(cutIds_);
}

void MoShBarRowDimension::positionFlags(AcArray<Adesk::Int32>& out) const {
  assertReadEnabled();
  out = positionFlags_;
}

void MoShBarRowDimension::schemeIds(AcDbObjectIdArray& out) const {
  assertReadEnabled();
  out.append(schemeIds_);
}

void MoShBarRowDimension::setCutIds(AcDbObjectIdArray cutIds) {
  assertWriteEnabled();
  cutIds_ = std::move(cutIds);
}

void MoShBarRowDimension::descriptionIds(AcDbObjectIdArray& out, AcArray<Adesk::Int32>* positions) const {
  assertReadEnabled();
  out.append(descriptionIds_);
  if (positions != nullptr) positions->append(descriptionPositions_);
}

void MoShBarRowDimension::addDescriptionId(AcDbObjectId description, Adesk::Int32 position) {
  assertWriteEnabled();
  descriptionIds_.append(description);
  descriptionPositions_.append(position);
}

void MoShBarRowDimension::setRow(bool row) {
  assertWriteEnabled();
  row_ = row;
}

void MoShBarRowDimension::setSchemeIds(const AcDbObjectIdArray& schemeIds) {
  assertWriteEnabled();
  schemeIds_ = schemeIds;
}

void MoShBarRowDimension::setPositionFlags(const AcArray<Adesk::Int32>& flags) {
  assertWriteEnabled();
  positionFlags_ = flags;
}

Acad::ErrorStatus MoShBarRowDimension::registerWithCuts() {
  Acad::ErrorStatus first = Acad::eOk;
  for (const AcDbObjectId& id : cutIds_) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForWrite);
    const Acad::ErrorStatus status = cut ? cut->addDimensionId(objectId()) : cut.status();
    if (first == Acad::eOk) first = status;
  }
  return first;
}

Acad::ErrorStatus MoShBarRowDimension::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  LinkNotice notice = ModifiedNotice(sender, context);
  // A cut shown or hidden: the value it was given.
  if (const CutShownNotice* shown = NoticeOf<CutShownNotice>(context)) {
    notice.hasShownValue = true;
    notice.shownValue = shown->shown();
  }
  notices_.push_back(notice);
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  notices_.push_back(ErasedNotice(sender, erasing != 0));
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::subErase(Adesk::Boolean erasing) {
  const Acad::ErrorStatus status = MoShDimension::subErase(erasing);
  if (status != Acad::eOk) return status;
  TellPartnersOfErase(cutIds_, this, erasing != 0);
  return Acad::eOk;
}

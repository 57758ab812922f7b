// MoRcFormwork: registration, the cut views, the multiplier and the bar counts per bar
// definition; OpenFormwork, the typed open.
#include "concrete/formwork/MoRcFormwork.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/formwork/MoRcFormworkCut.h"

ACRX_DEFINE_MEMBERS(MoRcFormwork);

void MoRcFormwork::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcFormwork", [] {
    return newAcRxClass(L"MoRcFormwork", L"MoRcEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcFormwork::createObject, L"MORCFORMWORK", L"MoRcFormwork");
  });
}

void MoRcFormwork::rxUninit() { UnregisterClass<MoRcFormwork>(); }

AcRxObject* MoRcFormwork::createObject() { return new (std::nothrow) MoRcFormwork(); }

MoRcFormwork::MoRcFormwork()
    : cutViewIds_(std::make_unique<AcDbObjectIdArray>()),
      barDefinitionIds_(std::make_unique<AcDbObjectIdArray>()),
      barCounts_(std::make_unique<AcArray<Adesk::Int32>>()) {}

MoRcFormwork::~MoRcFormwork() = default;

int MoRcFormwork::queryFlag1(int) { return 1; }
int MoRcFormwork::queryFlag2(int) { return 1; }

Acad::ErrorStatus MoRcFormwork::formworkId(AcDbObjectId* out) {
  if (out != nullptr) *out = objectId();
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormwork::addCut(AcDbEntity* cut, bool hidden) {
  if (cut == nullptr || !cut->isKindOf(MoRcFormworkCut::desc())) return Acad::eInvalidInput;
  assertWriteEnabled();
  if (hidden) cut->setVisibility(AcDb::kInvisible, /*doSubents=*/true);
  std::unique_ptr<AcDbObjectIdArray>& list = hidden ? hiddenCutIds_ : cutIds_;
  if (list == nullptr) list = std::make_unique<AcDbObjectIdArray>();
  const AcDbObjectId id = cut->objectId();
  const bool listed = (cutIds_ != nullptr && cutIds_->contains(id)) || (hiddenCutIds_ != nullptr && hiddenCutIds_->contains(id));
  if (!listed) list->append(id);
  return Acad::eOk;
}

void MoRcFormwork::getCutIds(AcDbObjectIdArray& out) const {
  assertReadEnabled();
  out = cutIds_ != nullptr ? *cutIds_ : AcDbObjectIdArray();
}

void MoRcFormwork::addCutView(AcDbObjectId cutView) {
  assertWriteEnabled();
  if (cutViewIds_ == nullptr) cutViewIds_ = std::make_unique<AcDbObjectIdArray>();
  if (!cutViewIds_->contains(cutView)) cutViewIds_->append(cutView);
}

void MoRcFormwork::getCutViews(AcDbObjectIdArray& out) const {
  assertReadEnabled();
  out = cutViewIds_ != nullptr ? *cutViewIds_ : AcDbObjectIdArray();
}

double MoRcFormwork::value41() const {
  assertReadEnabled();
  return multiplier_;
}

void MoRcFormwork::setValue41(double multiplier) {
  assertWriteEnabled();
  // NaN never equals itself, so it always counts as a change.
  if (!(multiplier == multiplier_)) multiplierChanged_ = 1;
  multiplier_ = multiplier;
}

double MoRcFormwork::barLength(AcDbObjectId id) const {
  const double multiplier = value41();
  AcDbObjectId definition;
  {
    OpenedObject<AcDbObject> object(id, AcDb::kForRead);
    if (!object) return -2.0;
    if (object->isKindOf(MoRcBarDefinition::desc())) {
      definition = object->objectId();
    } else if (object->isKindOf(MoRcBarReference::desc())) {
      definition = static_cast<MoRcBarReference*>(object.get())->definitionId();
    } else {
      return -1.0;
    }
  }
  return multiplier * barCount(definition);
}

Adesk::Int32 MoRcFormwork::barCount(AcDbObjectId definition) const {
  assertReadEnabled();
  if (barDefinitionIds_ == nullptr || barCounts_ == nullptr) return 0;
  const int index = barDefinitionIds_->findFrom(definition, 0);
  // A damaged formwork may hold fewer counts than ids: an id without a count counts 0.
  return index >= 0 && index < barCounts_->length() ? barCounts_->at(index) : 0;
}

Acad::ErrorStatus MoRcFormwork::setBarCount(AcDbObjectId definition, Adesk::Int32 count) {
  assertWriteEnabled();
  version_ = kClassVersion;
  if (barDefinitionIds_ == nullptr) barDefinitionIds_.reset(new (std::nothrow) AcDbObjectIdArray());
  if (barCounts_ == nullptr) barCounts_.reset(new (std::nothrow) AcArray<Adesk::Int32>());
  if (barDefinitionIds_ == nullptr || barCounts_ == nullptr) return kListNotMade;
  if (barDefinitionIds_->length() != barCounts_->length()) return kListsDiffer;
  const int index = barDefinitionIds_->findFrom(definition, 0);
  if (index >= 0) {
    barCounts_->at(index) = count;
  } else {
    barDefinitionIds_->append(definition);
    barCounts_->append(count);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormwork::subClose() { return AcDbEntity::subClose(); }

Acad::ErrorStatus MoRcFormwork::subErase(Adesk::Boolean erasing) { return AcDbEntity::subErase(erasing); }

Acad::ErrorStatus OpenFormwork(AcDbObjectId id, AcDb::OpenMode mode, bool openErased, MoRcFormwork*& formwork) {
  return acdbOpenObject(formwork, id, mode, openErased);
}

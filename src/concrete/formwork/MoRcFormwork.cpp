// MoRcFormwork: registration, construction, its lists of related entities, cuts and cut views,
// depth, name and concrete class, the special cut ids; OpenFormwork, the typed open.
//
// The class, its data (cut, hidden-cut, related and cut-view lists, depth, corners, special and active cuts, name,
// concrete class, multiplier, values, item records, saved cut visibility, three level sets, bar counts per
// definition, class version 2) and the simple list operations. OpenFormwork is the typed open. The constructor with
// a name registers it (MoRcException 15002 when taken); setName drops the old name (it stays listed) and registers
// the new one; erasing a named formwork frees its name, unerasing registers it again (15002 when it was taken
// meanwhile).
#include "concrete/formwork/MoRcFormwork.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "common/errors/MoFqException.h"
#include "common/status/MessageNumbers.h"
#include "concrete/formwork/FormworkNames.h"

ACRX_DEFINE_MEMBERS(MoRcFormwork);


void MoRcFormwork::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcFormwork", [] {
    return newAcRxClass(L"MoRcFormwork", L"MoRcEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcFormwork::createObject, L"MORCFORMWORK", L"MoRcFormwork");
  });
}

void MoRcFormwork::rxUninit() { UnregisterClass<MoRcFormwork>(); }

AcRxObject* MoRcFormwork::createObject() { return new (std::nothrow) MoRcFormwork(0.0, nullptr); }

MoRcFormwork::MoRcFormwork(double depth, const ACHAR* name) : depth_(depth) {
  createMissingLists();
  if (name != nullptr) {
    if (!RegisterFormworkName(name)) throw MoRcException(message::kFormworkNameTaken);
    name_ = std::wstring(name);
  }
}

MoRcFormwork::~MoRcFormwork() { clearLists(); }

void MoRcFormwork::clearLists() {
  cutIds_.reset();
  hiddenCutIds_.reset();
  relatedIds_.reset();
  cutViewIds_.reset();
  barDefinitionIds_.reset();
  barCounts_.reset();
  name_.reset();
  concreteClass_.reset();
  itemRecords_.clear();
}

void MoRcFormwork::createMissingLists() {
  for (auto* list : {&cutIds_, &hiddenCutIds_, &relatedIds_, &cutViewIds_, &barDefinitionIds_}) {
    if (*list == nullptr) *list = std::make_unique<AcDbObjectIdArray>();
  }
  if (barCounts_ == nullptr) barCounts_ = std::make_unique<AcArray<Adesk::Int32>>();
}

Acad::ErrorStatus MoRcFormwork::audit(AcDbAuditInfo*) { return Acad::eOk; }

int MoRcFormwork::queryFlag1(int) { return 1; }
int MoRcFormwork::queryFlag2(int) { return 1; }

Acad::ErrorStatus MoRcFormwork::formworkId(AcDbObjectId* out) {
  if (out != nullptr) *out = objectId();
  return Acad::eOk;
}

void MoRcFormwork::addRelatedIds(const AcDbObjectIdArray& ids) {
  assertWriteEnabled();
  if (relatedIds_ == nullptr) relatedIds_ = std::make_unique<AcDbObjectIdArray>();
  relatedIds_->append(ids);
}

void MoRcFormwork::addRelatedId(AcDbObjectId id) {
  assertWriteEnabled();
  if (relatedIds_ == nullptr) relatedIds_ = std::make_unique<AcDbObjectIdArray>();
  relatedIds_->append(id);
}

Adesk::Int32 MoRcFormwork::relatedCount() const {
  assertReadEnabled();
  return relatedIds_ != nullptr ? relatedIds_->length() : 0;
}

AcDbObjectId MoRcFormwork::relatedAt(Adesk::Int32 index) const {
  assertReadEnabled();
  return relatedIds_ != nullptr ? relatedIds_->at(index) : AcDbObjectId::kNull;
}

Adesk::Int32 MoRcFormwork::cutCount() const {
  assertReadEnabled();
  return cutIds_ != nullptr ? cutIds_->length() : 0;
}

AcDbObjectId MoRcFormwork::cutAt(Adesk::Int32 index) const {
  assertReadEnabled();
  return cutIds_ != nullptr ? cutIds_->at(index) : AcDbObjectId::kNull;
}

void MoRcFormwork::addCutView(AcDbObjectId cutView) {
  assertWriteEnabled();
  if (cutViewIds_ == nullptr) cutViewIds_ = std::make_unique<AcDbObjectIdArray>();
  if (!cutViewIds_->contains(cutView)) cutViewIds_->append(cutView);
}

void MoRcFormwork::removeCutView(AcDbObjectId cutView) {
  assertWriteEnabled();
  if (cutViewIds_ == nullptr) return;
  const int index = cutViewIds_->findFrom(cutView, 0);
  if (index >= 0) cutViewIds_->removeAt(index);
}

void MoRcFormwork::getCutViews(AcDbObjectIdArray& out) const {
  assertReadEnabled();
  out = cutViewIds_ != nullptr ? *cutViewIds_ : AcDbObjectIdArray();
}

void MoRcFormwork::setValue(double depth) {
  assertWriteEnabled();
  depth_ = depth;
}

double MoRcFormwork::value() const {
  assertReadEnabled();
  return depth_;
}

void MoRcFormwork::setName(const ACHAR* name) {
  assertWriteEnabled();
  name_.reset();
  if (name == nullptr) return;
  if (!RegisterFormworkName(name)) throw MoRcException(message::kFormworkNameTaken);
  name_ = std::wstring(name);
}

void MoRcFormwork::setConcreteClass(const ACHAR* concreteClass) {
  assertWriteEnabled();
  if (concreteClass != nullptr) concreteClass_ = std::wstring(concreteClass);
}

const ACHAR* MoRcFormwork::name() const {
  assertReadEnabled();
  return name_ ? name_->c_str() : nullptr;
}

const ACHAR* MoRcFormwork::concreteClass() const {
  assertReadEnabled();
  return concreteClass_ ? concreteClass_->c_str() : nullptr;
}

AcDbObjectId MoRcFormwork::specialCutId(AcDbObjectId* out) const {
  assertReadEnabled();
  if (out != nullptr) *out = specialCutIds_[0];
  return specialCutIds_[0];
}

AcDbObjectId MoRcFormwork::specialCutId2(AcDbObjectId* out) const {
  assertReadEnabled();
  if (out != nullptr) *out = specialCutIds_[1];
  return specialCutIds_[1];
}

AcDbObjectId MoRcFormwork::specialCutId3(AcDbObjectId* out) const {
  assertReadEnabled();
  if (out != nullptr) *out = specialCutIds_[2];
  return specialCutIds_[2];
}

AcDbObjectId MoRcFormwork::activeCutId(AcDbObjectId* out) const {
  assertReadEnabled();
  if (out != nullptr) *out = activeCutId_;
  return activeCutId_;
}

void MoRcFormwork::emptyHook(void*, void*) {}

Acad::ErrorStatus OpenFormwork(AcDbObjectId id, AcDb::OpenMode mode, bool openErased, MoRcFormwork*& formwork) {
  return acdbOpenObject(formwork, id, mode, openErased);
}

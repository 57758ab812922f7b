// MoRcBarCut: registration, links, the update from its bar definition and the transforms.
#include "concrete/cuts/MoRcBarCut.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"

ACRX_DEFINE_MEMBERS(MoRcBarCut);

void MoRcBarCut::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarCut", [] {
    return newAcRxClass(L"MoRcBarCut", L"MoRcEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcBarCut::createObject, L"MORCBARCUT", L"MoRcBarCut");
  });
}

void MoRcBarCut::rxUninit() { UnregisterClass<MoRcBarCut>(); }

AcRxObject* MoRcBarCut::createObject() { return new (std::nothrow) MoRcBarCut(); }

MoRcBarCut::MoRcBarCut() = default;

MoRcBarCut::MoRcBarCut(AcDbObjectId definitionId, AcDbObjectId placedBarId, AcDbObjectId formworkCutId,
                       const AcGeMatrix3d* barSystem)
    : definitionId_(definitionId),
      ownerCutId_(formworkCutId),
      placedBarId_(placedBarId),
      barMatrix_(barSystem != nullptr ? *barSystem : AcGeMatrix3d::kIdentity) {}

MoRcBarCut::~MoRcBarCut() = default;

int MoRcBarCut::queryFlag1(int) { return 1; }
int MoRcBarCut::queryFlag2(int) { return 1; }

Acad::ErrorStatus MoRcBarCut::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  assertWriteEnabled();
  if (sender == nullptr || !sender->isKindOf(MoRcBarDefinition::desc())) return Acad::eOk;
  if (context == nullptr || context->length() < 1 || context->at(0) == nullptr) return Acad::eOk;
  // The first context element is the formwork cut that holds the bar.
  const auto* formworkCut = static_cast<AcDbObject*>(context->at(0));
  if (!ownerCutId_.isValid()) ownerCutId_ = formworkCut->objectId();
  // Of the refresh, the part that reads the definition: its diameter.
  diameter_ = static_cast<const MoRcBarDefinition*>(sender)->diameter();
  return Acad::eOk;
}

void MoRcBarCut::appendViewIds(AcDbObjectIdArray& ids) { ids.append(viewId_); }

Acad::ErrorStatus MoRcBarCut::setVisibility(AcDb::Visibility visibility, bool doSubents) {
  assertWriteEnabled();
  return AcDbEntity::setVisibility(visibility, doSubents);
}

AcGeMatrix3d MoRcBarCut::totalTransform() const { return viewMatrix_ * barMatrix_; }

AcDbObjectId MoRcBarCut::barDefinitionId() {
  OpenedObject<MoRcBarReference> placedBar(placedBarId_, AcDb::kForRead);
  // Kept without a write check: the cut may be open for read only.
  if (placedBar) definitionId_ = placedBar->definitionId();
  return definitionId_;
}

void MoRcBarCut::setBarReferenceId(AcDbObjectId placedBarId) {
  assertWriteEnabled();
  placedBarId_ = placedBarId;
}

void MoRcBarCut::setViewTransform(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  viewMatrix_ = scaleMatrix_ * transform;
}

void MoRcBarCut::setBarTransform(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  barMatrix_ = transform;
}

Acad::ErrorStatus MoRcBarCut::subClose() { return AcDbEntity::subClose(); }

Acad::ErrorStatus MoRcBarCut::subErase(Adesk::Boolean erasing) { return AcDbEntity::subErase(erasing); }

// MoRcBarRowVarReference: registration, construction, the guide-curve lists and the row's
// transformation with its curves.
#include "concrete/bar/row/MoRcBarRowVarReference.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "db/entities/AcDbCurve.h"

ACRX_DEFINE_MEMBERS(MoRcBarRowVarReference);

void MoRcBarRowVarReference::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarRowVarReference", [] {
    return newAcRxClass(L"MoRcBarRowVarReference", L"MoRcBarRowReference", kDwgVersion, kMaintenanceVersion,
                        kProxyFlags, &MoRcBarRowVarReference::createObject, L"MORCBARROWVARREFERENCE",
                        L"MoRcBarRowVarReference", nullptr);
  });
}

void MoRcBarRowVarReference::rxUninit() { UnregisterClass<MoRcBarRowVarReference>(); }

AcRxObject* MoRcBarRowVarReference::createObject() { return new (std::nothrow) MoRcBarRowVarReference(); }

MoRcBarRowVarReference::MoRcBarRowVarReference() = default;

MoRcBarRowVarReference::MoRcBarRowVarReference(const MoRcBarRowReference& source) : MoRcBarRowReference(source, false, 1.0) {}

MoRcBarRowVarReference::MoRcBarRowVarReference(const MoRcBarRowVarReference& source, bool dropCuts, double scale)
    : MoRcBarRowReference(source, dropCuts, scale) {}

MoRcBarRowVarReference::~MoRcBarRowVarReference() { deleteCurves(); }

void MoRcBarRowVarReference::deleteCurves() {
  for (AcDbVoidPtrArray* list : {&firstCurves_, &secondCurves_}) {
    for (void*& entry : *list) {
      delete static_cast<AcDbCurve*>(entry);
      entry = nullptr;
    }
  }
}

int MoRcBarRowVarReference::classify(int question) const {
  if (question == kDefinitionKind) return shapeVersion_ > 0 ? 15 : kVariableDefinition;
  return MoRcBarRowReference::classify(question);
}

Acad::ErrorStatus MoRcBarRowVarReference::moveBy(const AcGeVector3d& offset, bool announce, bool moveShapes) {
  return MoRcBarRowReference::moveBy(offset, announce, moveShapes);
}

Acad::ErrorStatus MoRcBarRowVarReference::subTransformBy(const AcGeMatrix3d& transform) {
  return MoRcBarRowReference::subTransformBy(transform);
}

void MoRcBarRowVarReference::clearBarShapes() {
  deleteCurves();
  firstCurves_.setLogicalLength(0);
  secondCurves_.setLogicalLength(0);
  firstCodes_.setLogicalLength(0);
  secondCodes_.setLogicalLength(0);
}

Adesk::Int16 MoRcBarRowVarReference::shapeVersion() const { return shapeVersion_; }

void MoRcBarRowVarReference::transformShapesAt(const AcGeMatrix3d&, const AcArray<Adesk::Int32>&) {}

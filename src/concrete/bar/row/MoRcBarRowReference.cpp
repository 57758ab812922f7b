// MoRcBarRowReference: registration, the bar count from the sub-rows and the variant list.
#include "concrete/bar/row/MoRcBarRowReference.h"

#include <cmath>
#include <new>

#include "common/base/ClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoRcBarRowReference);

void MoRcBarRowReference::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarRowReference", [] {
    return newAcRxClass(L"MoRcBarRowReference", L"MoRcBarReference", kDwgVersion, kMaintenanceVersion,
                        kProxyFlags, &MoRcBarRowReference::createObject, L"MORCBARROWREFERENCE",
                        L"MoRcBarRowReference");
  });
}

void MoRcBarRowReference::rxUninit() { UnregisterClass<MoRcBarRowReference>(); }

AcRxObject* MoRcBarRowReference::createObject() { return new (std::nothrow) MoRcBarRowReference(); }

MoRcBarRowReference::MoRcBarRowReference() = default;

MoRcBarRowReference::MoRcBarRowReference(AcDbObjectId definitionId, AcDbObjectId ownerCutId)
    : MoRcBarReference(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                       ownerCutId, definitionId, nullptr, 1.0) {}

MoRcBarRowReference::~MoRcBarRowReference() = default;

Adesk::Int32 MoRcBarRowReference::barCount(int) const {
  assertReadEnabled();
  if (subRows_.length() < 2) return 0;
  double intervals = 0.0;
  // Pairs (n, s): n intervals of length s; a partial interval still ends in a bar.
  for (int i = 0; i + 1 < subRows_.length(); i += 2) intervals += std::ceil(subRows_.at(i));
  return static_cast<Adesk::Int32>(intervals) + 1;
}

void MoRcBarRowReference::appendSubRowValues(const AcGeDoubleArray& values) {
  assertWriteEnabled();
  for (int i = 0; i < values.length(); ++i) subRows_.append(values.at(i));
}

void MoRcBarRowReference::positionList(AcArray<Adesk::Int32>& out) const {
  assertReadEnabled();
  out = positions_;
}

void MoRcBarRowReference::setPositionList(const AcArray<Adesk::Int32>& positions) {
  assertWriteEnabled();
  positions_ = positions;
}

// MoRcBarRowCut: registration, the per-position coordinate systems and flags the row cut
// owns.
//
// A row cut owns one optional matrix per row position and one shown flag per position. Its own
// record part (version 0; another answers 301) files the positions (nulls kept) and the flags; in DXF a count up to
// 127 goes under group 280, a larger one under 90 (the reader takes both) and a negative count is a damaged record
// that leaves the row as it was. setPositionData (out ids, bar counts), the cut's answer to its row being split into
// parts, makes no cuts: it answers 0 and leaves the id list empty.
#include "concrete/cuts/MoRcBarRowCut.h"

#include <new>

#include "common/base/ClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoRcBarRowCut);

void MoRcBarRowCut::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarRowCut", [] {
    return newAcRxClass(L"MoRcBarRowCut", L"MoRcBarCut", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcBarRowCut::createObject, L"MORCBARROWCUT", L"MoRcBarRowCut");
  });
}

void MoRcBarRowCut::rxUninit() { UnregisterClass<MoRcBarRowCut>(); }

AcRxObject* MoRcBarRowCut::createObject() { return new (std::nothrow) MoRcBarRowCut(); }

MoRcBarRowCut::MoRcBarRowCut() = default;

MoRcBarRowCut::MoRcBarRowCut(AcDbObjectId definitionId, AcDbObjectId placedBarId, AcDbObjectId formworkCutId,
                             AcArray<AcGeMatrix3d*> positions, AcGePlane cutPlane, AcGePlane depthPlane,
                             const AcGeVector3d& projectionDirection, AcDbObjectId layerId)
    : MoRcBarCut(definitionId, placedBarId, formworkCutId, positions.length() > 0 ? positions.at(0) : nullptr, cutPlane,
                 depthPlane, projectionDirection, layerId) {
  setPositionSystems(positions);
}

MoRcBarRowCut::~MoRcBarRowCut() { deletePositionSystems(); }

Acad::ErrorStatus MoRcBarRowCut::setPositionData(AcDbObjectIdArray& newCuts, const AcArray<Adesk::Int32>&) {
  newCuts.removeAll();
  return Acad::eOk;
}

void MoRcBarRowCut::positionSystems(AcArray<AcGeMatrix3d*>& out) const {
  out.removeAll();
  for (int i = 0; i < positionSystems_.length(); ++i) out.append(positionSystems_.at(i));
}

void MoRcBarRowCut::setPositionSystems(AcArray<AcGeMatrix3d*> positions) {
  // Copied before the old matrices go: the list given may hold the cut's own (positionSystems).
  AcArray<AcGeMatrix3d*> copies;
  for (int i = 0; i < positions.length(); ++i) {
    const AcGeMatrix3d* source = positions.at(i);
    copies.append(source != nullptr ? new AcGeMatrix3d(*source) : nullptr);
  }
  deletePositionSystems();
  positionSystems_ = copies;
}

void MoRcBarRowCut::setPositionFlags(const AcArray<Adesk::Int32>* flags) {
  assertWriteEnabled();
  positionFlags_.removeAll();
  if (flags != nullptr) positionFlags_ = *flags;
}

void MoRcBarRowCut::deletePositionSystems() {
  for (int i = 0; i < positionSystems_.length(); ++i) delete positionSystems_.at(i);
  positionSystems_.removeAll();
}

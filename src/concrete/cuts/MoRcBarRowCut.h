// MoRcBarRowCut: the mark of a whole bar row in a cut view: a bar cut whose single-bar data
// stand for the row's first position, with one optional coordinate system per row position
// (null where the view does not cut that bar). Registered by the companion MoRcCutView.arx.
#pragma once
#include "base/AcArray.h"
#include "concrete/cuts/MoRcBarCut.h"

class MoRcBarRowCut : public MoRcBarCut {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarRowCut);

  static constexpr int kMaintenanceVersion = 0;

  // Registers the class (parent "MoRcBarCut", DWG version 23, maintenance version 0, proxy
  // flags 125, DXF name "MORCBARROWCUT", application name "MoRcBarRowCut").
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  MoRcBarRowCut();
  // The bar-cut part is made with the first entry of `positions` (possibly null) as the bar
  // system; every non-null entry is copied into a matrix the cut owns, null entries stay null.
  // The matrices `positions` points to stay the caller's.
  MoRcBarRowCut(AcDbObjectId definitionId, AcDbObjectId placedBarId, AcDbObjectId formworkCutId,
                AcArray<AcGeMatrix3d*> positions);
  // Deletes every position matrix.
  ~MoRcBarRowCut() override;

  // Empties `out` and appends the cut's own matrix pointers, nulls included, without copying
  // them; they stay the cut's and are valid while it is open and its positions are kept.
  void positionSystems(AcArray<AcGeMatrix3d*>& out) const;
  // Deletes the current matrices and keeps copies of the non-null entries (nulls stay null).
  void setPositionSystems(AcArray<AcGeMatrix3d*> positions);

 private:
  void deletePositionSystems();

  AcArray<AcGeMatrix3d*> positionSystems_;
};

// MoRcBarRowCut: the mark of a whole bar row in a cut view: a bar cut whose single-bar data
// stand for the row's first position, with one optional coordinate system per row position
// (null where the view does not cut that bar) and one shown flag per position (an empty list
// shows every position). Registered by the companion MoRcCutView.arx.
#pragma once
#include <memory>

#include "base/AcArray.h"
#include "concrete/cuts/MoRcBarCut.h"

class MoRcBarRowCut : public MoRcBarCut {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarRowCut);

  static constexpr int kMaintenanceVersion = 0;
  // The version of the row's own record part; any other is kept as a proxy (301).
  static constexpr Adesk::UInt32 kOwnVersion = 0;

  // Registers the class (parent "MoRcBarCut", DWG version 23, maintenance version 0, proxy
  // flags 125, DXF name "MORCBARROWCUT", application name "MoRcBarRowCut").
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  MoRcBarRowCut();
  // The bar-cut part is made with the first entry of `positions` (possibly null) as the bar
  // system, the planes, the direction and the layer; every non-null entry is copied into a
  // matrix the cut owns, null entries stay null; no flags. The matrices `positions` points to
  // stay the caller's.
  MoRcBarRowCut(AcDbObjectId definitionId, AcDbObjectId placedBarId, AcDbObjectId formworkCutId,
                AcArray<AcGeMatrix3d*> positions, AcGePlane cutPlane, AcGePlane depthPlane,
                const AcGeVector3d& projectionDirection, AcDbObjectId layerId);
  // Deletes every position matrix and the drag transform.
  ~MoRcBarRowCut() override;

  // DWG: after the bar-cut part, 23 and the own version 0 (UInt32), the position count, per
  // position an Int8 (1: its origin and three axes follow, 0: no matrix), the flag count and
  // the flags (Boolean). An own version other than 0 answers 301.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // DXF: after the bar-cut part, subclass "MoRcBarRowCut", the position count, per position a
  // flag (1 followed by 10 origin, 11/12/13 axes, or 0), the flag count and the flags, all
  // under 280. A count above 127 is written under 90, which the reader also takes; a negative
  // count is a damaged record (the filer's error; positions and flags stay as they were).
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // ---- own virtual operations, in slot order ----
  virtual Acad::ErrorStatus setPositionData(AcDbObjectId id, AcGeDoubleArray values);  // 0, no effect
  // 20092 (no segment); the arguments stay.
  virtual Acad::ErrorStatus positionSegment(AcGePoint3d& point, AcGeVector3d& direction, int& index,
                                            int position) const;
  virtual Acad::ErrorStatus drawRow(DrawTarget* target);  // 0, draws nothing

  // Empties `out` and appends the cut's own matrix pointers, nulls included, without copying
  // them; they stay the cut's and are valid while it is open and its positions are kept.
  void positionSystems(AcArray<AcGeMatrix3d*>& out) const;
  // Deletes the current matrices and keeps copies of the non-null entries (nulls stay null).
  void setPositionSystems(AcArray<AcGeMatrix3d*> positions);
  // The flags list itself (no copy, no access check).
  const AcArray<Adesk::Int32>& positionFlags() const { return positionFlags_; }
  // Asserts write access and empties the flags; a non-empty list given is copied.
  void setPositionFlags(const AcArray<Adesk::Int32>* flags);

 private:
  void deletePositionSystems();

  Adesk::UInt32 ownVersion_ = kOwnVersion;
  AcArray<AcGeMatrix3d*> positionSystems_;
  AcArray<Adesk::Int32> positionFlags_;
  std::unique_ptr<AcGeMatrix3d> dragTransform_;
};

// MoRcBarCutRing: the mark of a ring bar in a cut view. It stores and files exactly what a
// bar cut does (its DXF record carries the subclass marker "MoRcBarCut"); only its class
// tells it apart. Registered by the companion MoRcCutView.arx.
#pragma once
#include "concrete/cuts/MoRcBarCut.h"

class MoRcBarCutRing : public MoRcBarCut {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarCutRing);

  static constexpr int kMaintenanceVersion = 0;

  // Registers the class (parent "MoRcBarCut", DWG version 23, maintenance version 0, proxy
  // flags 125, DXF name "MORCBARCUTRING", application name "MoRcBarCutRing").
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  MoRcBarCutRing();
  // The bar cut's full constructor with the same arguments.
  MoRcBarCutRing(AcDbObjectId definitionId, AcDbObjectId placedBarId, AcDbObjectId formworkCutId,
                 const AcGeMatrix3d* barSystem, AcGePlane cutPlane, AcGePlane depthPlane,
                 const AcGeVector3d& projectionDirection, AcDbObjectId layerId);
  ~MoRcBarCutRing() override;

 private:
  // Kept for the record layout of the class; nothing reads, writes or files them.
  [[maybe_unused]] double reserved1_ = 0.0;
  [[maybe_unused]] double reserved2_ = 0.0;
  [[maybe_unused]] double reserved3_ = 0.0;
};

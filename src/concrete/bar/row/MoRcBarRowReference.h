// MoRcBarRowReference: a placed bar row, many bars of one definition laid out at the interval
// points of its sub-rows. It keeps the sub-rows and the variant list (one variant index per
// bar). Registered by the companion MoRcBarDefinition.arx.
#pragma once
#include "base/AcArray.h"
#include "concrete/bar/placed/MoRcBarReference.h"

class MoRcBarRowReference : public MoRcBarReference {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarRowReference);

  static constexpr int kMaintenanceVersion = 2;

  // Registers the class (parent "MoRcBarReference", DWG version 23, maintenance version 2,
  // proxy flags 125, DXF name "MORCBARROWREFERENCE", application name "MoRcBarRowReference").
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  MoRcBarRowReference();
  // A row of `definitionId` owned by `ownerCutId`, registered as the placed bar's constructor
  // does; no sub-rows and an empty variant list.
  MoRcBarRowReference(AcDbObjectId definitionId, AcDbObjectId ownerCutId);
  ~MoRcBarRowReference() override;

  // The number of bars the row places: one bar at every interval point of its sub-rows, the
  // sum of the interval counts (each rounded up to a whole number) plus one; 0 without
  // sub-rows. The row keeps no path here, so no point falls beyond one, and no bar is hidden
  // (the argument, "count hidden", changes nothing).
  Adesk::Int32 barCount(int countHidden) const override;

  // ---- own virtual operations, in slot order ----
  // Appends (n, s) pairs to the sub-row list as they are (n intervals of length s at even
  // and odd positions); asserts write.
  virtual void appendSubRowValues(const AcGeDoubleArray& values);
  // Copies the variant list: entry i is the variant index of bar i, negative for none.
  virtual void positionList(AcArray<Adesk::Int32>& out) const;
  // Replaces the variant list; asserts write.
  virtual void setPositionList(const AcArray<Adesk::Int32>& positions);

 private:
  AcGeDoubleArray subRows_;
  AcArray<Adesk::Int32> positions_;
};

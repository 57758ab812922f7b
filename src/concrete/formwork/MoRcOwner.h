// MoRcOwner: the entity that owns private outline curves (the base of the formwork cut). Its
// curves, drawing and record belong to its own later work; here it is the registered parent
// of MoRcFormworkCut. Registered by the companion MoRcFormwork.arx.
#pragma once
#include "common/base/EntityProtocolDefaults.h"
#include "common/base/MoRcEntity.h"

class MoRcOwner : public EntityProtocolDefaults<MoRcEntity> {
 public:
  ACRX_DECLARE_MEMBERS(MoRcOwner);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 0;
  static constexpr int kProxyFlags = 125;

  // Registers the class (parent "MoRcEntity", DWG version 23, maintenance version 0, proxy
  // flags 125, DXF name "MORCOWNER", application name "MoRcOwner"); rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  MoRcOwner();
  ~MoRcOwner() override;

  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1

 protected:
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
};

// MoShDescription: the abstract base of the description entities (bubble, text rows from
// masks, leaders to bar cuts). Registered in the abstract form under MoShEntity.
#pragma once
#include "common/base/EntityProtocolDefaults.h"
#include "common/base/MoShEntity.h"

class MoShDescription : public EntityProtocolDefaults<MoShEntity> {
 public:
  ACRX_DECLARE_MEMBERS(MoShDescription);
  // Registers the abstract class; called when the application loads.
  static void rxInit();

  int queryFlag1(int unused) override;
  int queryFlag2(int unused) override;
};

// MoShDimension: the abstract base of the bar-row dimensions. Registered in the abstract form
// under MoShEntity.
#pragma once
#include "common/base/EntityProtocolDefaults.h"
#include "common/base/MoShEntity.h"

class MoShDimension : public EntityProtocolDefaults<MoShEntity> {
 public:
  ACRX_DECLARE_MEMBERS(MoShDimension);
  // Registers the abstract class; called when the application loads.
  static void rxInit();
};

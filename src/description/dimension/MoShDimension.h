// MoShDimension: the abstract base of the bar-row dimensions. Registered in the abstract form
// under MoShEntity; it holds no data and leaves the entity protocol to the dimensions.
#pragma once
#include "common/base/MoShEntity.h"

class MoShDimension : public MoShEntity {
 public:
  ACRX_DECLARE_MEMBERS(MoShDimension);
  // Registers the abstract class; called when the application loads.
  static void rxInit();

  // The kind of the dimension's marks and how many it has.
  virtual void markCountInfo(Adesk::Int32& kind, Adesk::Int32& count) const = 0;
  // Both flags false; the second argument is not read.
  virtual void stateFlags(bool& first, Adesk::Int32 unused, bool& second) const;
};

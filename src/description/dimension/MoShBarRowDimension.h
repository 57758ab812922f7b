// MoShBarRowDimension: the dimension of a row of bar cuts: count, spacing and length, with
// optional row descriptions.
#pragma once
#include "description/dimension/MoShDimension.h"

class MoShBarRowDimension : public MoShDimension {
 public:
  ACRX_DECLARE_MEMBERS(MoShBarRowDimension);
  // Registers the class (maintenance version 12); called when the application loads.
  static void rxInit();
  static AcRxObject* pseudoConstructor() { return new MoShBarRowDimension(); }

  int queryFlag1(int unused) override;
  int queryFlag2(int unused) override;
};

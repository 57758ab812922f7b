// MoShBarArcDimension: a bar-row dimension of bars laid out along an arc.
#pragma once
#include "description/dimension/MoShBarRowDimension.h"

class MoShBarArcDimension : public MoShBarRowDimension {
 public:
  ACRX_DECLARE_MEMBERS(MoShBarArcDimension);
  // Registers the class (maintenance version 3); called when the application loads.
  static void rxInit();
  static AcRxObject* pseudoConstructor() { return new MoShBarArcDimension(); }
  // Not among the labels a cut lists for its erase notices.
  Kind annotationKind() const override { return Kind::kOther; }
  Kind labelFamily() const override { return Kind::kBarRowDimension; }

  int queryFlag1(int unused) override;
  int queryFlag2(int unused) override;
};

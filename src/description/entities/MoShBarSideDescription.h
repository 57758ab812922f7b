// MoShBarSideDescription: a bar description of a bar seen from the side.
#pragma once
#include "description/entities/MoShBarDescription.h"

class MoShBarSideDescription : public MoShBarDescription {
 public:
  ACRX_DECLARE_MEMBERS(MoShBarSideDescription);
  // Registers the class (maintenance version 2); called when the application loads.
  static void rxInit();
  static AcRxObject* pseudoConstructor() { return new MoShBarSideDescription(); }
  // Not among the labels a cut lists for its erase notices.
  Kind annotationKind() const override { return Kind::kOther; }
  Kind labelFamily() const override { return Kind::kBarDescription; }
};

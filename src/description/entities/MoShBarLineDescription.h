// MoShBarLineDescription: a bar description with a leader line.
#pragma once
#include "description/entities/MoShBarDescription.h"

class MoShBarLineDescription : public MoShBarDescription {
 public:
  ACRX_DECLARE_MEMBERS(MoShBarLineDescription);
  // Registers the class (maintenance version 3); called when the application loads.
  static void rxInit();
  static AcRxObject* pseudoConstructor() { return new MoShBarLineDescription(); }
  // Not among the labels a cut lists for its erase notices.
  Kind annotationKind() const override { return Kind::kOther; }
  Kind labelFamily() const override { return Kind::kBarDescription; }
};

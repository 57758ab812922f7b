// MoShBarArcDescription: a bar description whose text runs along an arc.
#pragma once
#include "description/entities/MoShBarDescription.h"

class MoShBarArcDescription : public MoShBarDescription {
 public:
  ACRX_DECLARE_MEMBERS(MoShBarArcDescription);
  // Registers the class (maintenance version 7); called when the application loads.
  static void rxInit();
  static AcRxObject* pseudoConstructor() { return new MoShBarArcDescription(); }
  // Not among the labels a cut lists for its erase notices.
  Kind annotationKind() const override { return Kind::kOther; }
  Kind labelFamily() const override { return Kind::kBarDescription; }
};

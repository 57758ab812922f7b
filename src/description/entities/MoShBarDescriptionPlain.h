// MoShBarDescriptionPlain: a bar description of text only, without a bubble.
#pragma once
#include "description/entities/MoShBarDescription.h"

class MoShBarDescriptionPlain : public MoShBarDescription {
 public:
  ACRX_DECLARE_MEMBERS(MoShBarDescriptionPlain);
  // Registers the class (maintenance version 7); called when the application loads.
  static void rxInit();
  static AcRxObject* pseudoConstructor() { return new MoShBarDescriptionPlain(); }
  // Not among the labels a cut lists for its erase notices.
  Kind annotationKind() const override { return Kind::kOther; }
  Kind labelFamily() const override { return Kind::kBarDescription; }
};

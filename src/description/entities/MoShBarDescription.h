// MoShBarDescription: the description of one bar position or a group of equal bars: a bubble with
// the position number, text rows from masks and leaders to the described bar cuts.
#pragma once
#include "description/entities/MoShDescription.h"

class MoShBarDescription : public MoShDescription {
 public:
  ACRX_DECLARE_MEMBERS(MoShBarDescription);
  // Registers the class (maintenance version 7); called when the application loads.
  static void rxInit();
  static AcRxObject* pseudoConstructor() { return new MoShBarDescription(); }
};

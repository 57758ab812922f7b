// PlacedBarTestAccess: the tests' way to set a placed bar's run-time marks that only a later
// edit sets (the stretched mark of a stretch). Include as "support/PlacedBarTestAccess.h".
#pragma once
#include "concrete/bar/placed/MoRcBarReference.h"

class PlacedBarTestAccess {
 public:
  static Adesk::Int32& stretched(MoRcBarReference& bar) { return bar.stretched_; }
};

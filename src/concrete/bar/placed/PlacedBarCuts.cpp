// The registered bar cuts of the placed bars, and the stand-in that knows of none.
#include "concrete/bar/placed/PlacedBarCuts.h"

namespace {

// Gives placed bars a bar cut interface that can be called at any time: one pointer holds the
// registered implementation, and a do-nothing object answers while it is null.
class NoCuts final : public PlacedBarCuts {
 public:
  bool isBarCut(const AcRxObject*) override { return false; }
  bool barOfBarCut(const AcDbObject&, AcDbObjectId&) override { return false; }
  void setBarOfBarCut(AcDbObject&, AcDbObjectId) override {}
  void tellBarCutErased(AcDbObjectId, AcDbObject&, bool) override {}
  void readLabelsOfBarCut(AcDbObjectId, const BarCutLabels&) override {}
  bool splitRowCut(AcDbObjectId, AcDbObjectIdArray&, const AcArray<Adesk::Int32>&) override { return false; }
  bool barOfBarCutId(AcDbObjectId, AcDbObjectId&) override { return false; }
};

// A function-local static is initialised on first use, so a registration made during static
// initialisation of another source file finds it ready.
PlacedBarCuts*& Registered() {
  static PlacedBarCuts* cuts = nullptr;
  return cuts;
}

}  // namespace

PlacedBarCuts& PlacedBarCutsOf() {
  static NoCuts none;
  PlacedBarCuts* cuts = Registered();
  return cuts != nullptr ? *cuts : none;
}

void RegisterPlacedBarCuts(PlacedBarCuts* cuts) { Registered() = cuts; }

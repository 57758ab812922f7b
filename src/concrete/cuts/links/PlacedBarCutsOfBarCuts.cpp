// The bar cuts of the placed bars as the cut part answers them. Registered when the library is
// loaded.
#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/PlacedBarCuts.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"

namespace {

// Holds no state of its own: each call is passed to the cut it names. Where a cut is given by id,
// it is opened for that call, and one that does not open gives false or leaves the call without
// effect.
class BarCutsOfPlacedBars final : public PlacedBarCuts {
 public:
  bool isBarCut(const AcRxObject* object) override { return object != nullptr && object->isKindOf(MoRcBarCut::desc()); }

  bool barOfBarCut(const AcDbObject& cut, AcDbObjectId& bar) override {
    const MoRcBarCut* barCut = MoRcBarCut::cast(&cut);
    if (barCut == nullptr) return false;
    bar = barCut->barReferenceId();
    return true;
  }

  void setBarOfBarCut(AcDbObject& cut, AcDbObjectId bar) override {
    if (MoRcBarCut* barCut = MoRcBarCut::cast(&cut)) barCut->setBarReferenceId(bar);
  }

  void tellBarCutErased(AcDbObjectId cut, AcDbObject& bar, bool erasing) override {
    // The cut may already be erased when this call comes, and a plain open would refuse it.
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite, /*openErased=*/true);
    if (opened) opened->erasedNotify(&bar, erasing);
  }

  void readLabelsOfBarCut(AcDbObjectId cut, const BarCutLabels& read) override {
    const OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    if (opened) read(opened->viewTransform(), opened->descriptionIds(), opened->dimensionIds());
  }

  bool splitRowCut(AcDbObjectId cut, AcDbObjectIdArray& made, const AcArray<Adesk::Int32>& barCounts) override {
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
    if (!opened) return false;
    // True tells only that the row cut opened; setPositionData reports nothing back here.
    opened->setPositionData(made, barCounts);
    return true;
  }

  bool barOfBarCutId(AcDbObjectId cut, AcDbObjectId& bar) override {
    const OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    if (!opened) return false;
    bar = opened->barReferenceId();
    return true;
  }
};

// Must stay above kRegistration: objects in one source file are constructed top to bottom and
// destroyed in reverse, so the registered pointer refers to a live object throughout the
// registration's lifetime.
BarCutsOfPlacedBars gCuts;
const PlacedBarCutsRegistration kRegistration(&gCuts);

}  // namespace

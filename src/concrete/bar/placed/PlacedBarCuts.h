// PlacedBarCuts: what a placed bar (and a bar row) asks of the bar cuts that show it, and
// what the parts between the placed bars and the cuts (the formwork) ask of a bar cut about
// its placed bar. The cuts live above the placed bars, so those reach them only through this
// interface. The cut part implements it and registers its one instance when the library is
// loaded (PlacedBarCutsRegistration); until then no object is a bar cut and nobody is told.
#pragma once
#include <functional>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"
#include "ge/AcGeMatrix3d.h"

class AcDbObject;
class AcRxObject;

class PlacedBarCuts {
 public:
  virtual ~PlacedBarCuts() = default;

  virtual bool isBarCut(const AcRxObject* object) = 0;
  // An open bar cut's placed bar; false for another object.
  virtual bool barOfBarCut(const AcDbObject& cut, AcDbObjectId& bar) = 0;
  // Points an open bar cut at the placed bar; nothing for another object.
  virtual void setBarOfBarCut(AcDbObject& cut, AcDbObjectId bar) = 0;
  // The bar cut, opened for write (erased ones too), hears erasedNotify from the bar.
  virtual void tellBarCutErased(AcDbObjectId cut, AcDbObject& bar, bool erasing) = 0;
  // The bar cut opened for read, while it stays open: its view transform and its label lists
  // (descriptions, dimensions); nothing when it does not open.
  using BarCutLabels = std::function<void(const AcGeMatrix3d& viewTransform, const AcDbObjectIdArray* descriptions,
                                          const AcDbObjectIdArray* dimensions)>;
  virtual void readLabelsOfBarCut(AcDbObjectId cut, const BarCutLabels& read) = 0;
  // A bar row's cut, opened for write, splits by the bar counts (MoRcBarRowCut::setPositionData);
  // false when it does not open as a row cut.
  virtual bool splitRowCut(AcDbObjectId cut, AcDbObjectIdArray& made, const AcArray<Adesk::Int32>& barCounts) = 0;
  // The bar cut opened for read: its placed bar; false when it does not open as a bar cut.
  virtual bool barOfBarCutId(AcDbObjectId cut, AcDbObjectId& bar) = 0;
};

// The registered bar cuts; ones that know of none while none is registered.
PlacedBarCuts& PlacedBarCutsOf();
// Registers the bar cuts (null puts back the ones that know of none).
void RegisterPlacedBarCuts(PlacedBarCuts* cuts);

// Registers the bar cuts when a namespace-scope object of this type is made (at library load).
struct PlacedBarCutsRegistration {
  explicit PlacedBarCutsRegistration(PlacedBarCuts* cuts) { RegisterPlacedBarCuts(cuts); }
};

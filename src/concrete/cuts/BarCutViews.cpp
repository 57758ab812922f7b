// The registered cut views of the bar cuts, and the stand-in that knows of none.
#include "concrete/cuts/BarCutViews.h"

#include "rx/AcRxObject.h"

namespace {

// Stands in while nothing is registered, so that BarCutViewsOf can hand out a reference and its
// callers need no null test. Each answer means "no view": no class, a refused open, an emptied
// list. viewSystem, displayOptions and crossesPlanes leave their output arguments as they were, so
// a caller must set those beforehand.
class NoViews final : public BarCutViews {
 public:
  const AcRxClass* cutViewClass() override { return nullptr; }
  Acad::ErrorStatus openView(AcDbObjectId, AcDb::OpenMode, MoRcEntity*& view) override {
    // Nulled because OpenedCutView tests and closes by this pointer, not by the status.
    view = nullptr;
    return Acad::eNotThatKindOfClass;
  }
  void addBarCut(MoRcEntity&, AcDbObjectId) override {}
  void barCuts(const MoRcEntity&, AcDbObjectIdArray& out) override { out.removeAll(); }
  bool drawFilter(const MoRcEntity&) override { return false; }
  void viewSystem(const MoRcEntity&, AcGePoint3d&, AcGeVector3d&, AcGeVector3d&, AcGeVector3d&) override {}
  void displayOptions(const MoRcEntity&, bool&, Adesk::Int32&, Adesk::Int32&, Adesk::Int32&, Adesk::Int32&) override {}
  MoRcFormworkCut* currentFormworkCut(const MoRcEntity&) override { return nullptr; }
  int crossesPlanes(const MoRcEntity&, const AcGeMatrix3d&, const AcDbObject*, bool&) override { return 0; }
  void resetLimits(MoRcEntity&) override {}
};

BarCutViews*& Registered() {
  // Inside a function, the pointer is ready even when another source file registers during static
  // initialisation.
  static BarCutViews* views = nullptr;
  return views;
}

}  // namespace

BarCutViews& BarCutViewsOf() {
  static NoViews none;
  BarCutViews* views = Registered();
  return views != nullptr ? *views : none;
}

void RegisterBarCutViews(BarCutViews* views) { Registered() = views; }

bool IsCutView(const AcRxObject* object) {
  const AcRxClass* viewClass = BarCutViewsOf().cutViewClass();
  // The null tests come first: isKindOf needs an object, and without a registered class no object
  // counts as a cut view.
  return object != nullptr && viewClass != nullptr && object->isKindOf(viewClass);
}

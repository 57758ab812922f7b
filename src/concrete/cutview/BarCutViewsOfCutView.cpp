// The cut views as the bar cuts ask them (concrete/cuts/BarCutViews.h), answered by
// MoRcCutView. Registered when the library is loaded.
#include "concrete/cuts/BarCutViews.h"
#include "concrete/cutview/MoRcCutView.h"
#include "db/AcDbObject.h"

namespace {

// The cast is unchecked, so the entity handed in must really be a MoRcCutView, such as one that
// `openView` returned; another class would be undefined behaviour.
const MoRcCutView& AsView(const MoRcEntity& view) { return static_cast<const MoRcCutView&>(view); }
MoRcCutView& AsView(MoRcEntity& view) { return static_cast<MoRcCutView&>(view); }

class CutViewsOfBarCuts final : public BarCutViews {
 public:
  const AcRxClass* cutViewClass() override { return MoRcCutView::desc(); }

  // The typed open needs a MoRcCutView pointer, so a local one takes the result and is then
  // widened to the base pointer. `view` is overwritten on failure too, so the caller goes by the
  // status.
  Acad::ErrorStatus openView(AcDbObjectId id, AcDb::OpenMode mode, MoRcEntity*& view) override {
    MoRcCutView* opened = nullptr;
    const Acad::ErrorStatus status = acdbOpenObject(opened, id, mode);
    view = opened;
    return status;
  }

  void addBarCut(MoRcEntity& view, AcDbObjectId cut) override { AsView(view).addBarCutId(cut); }
  void barCuts(const MoRcEntity& view, AcDbObjectIdArray& out) override { AsView(view).barCutIds(out); }
  bool drawFilter(const MoRcEntity& view) override { return AsView(view).drawFilterFlag(); }
  void viewSystem(const MoRcEntity& view, AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                  AcGeVector3d& zAxis) override {
    AsView(view).getViewSystem(origin, xAxis, yAxis, zAxis);
  }
  void displayOptions(const MoRcEntity& view, bool& wideLines, Adesk::Int32& lineMode, Adesk::Int32& endMode,
                      Adesk::Int32& endOption, Adesk::Int32& lineOption) override {
    AsView(view).getDisplayOptions(wideLines, lineMode, endMode, endOption, lineOption);
  }
  MoRcFormworkCut* currentFormworkCut(const MoRcEntity& view) override { return AsView(view).currentFormworkCut(); }
  // `parallel` is reset to false before the test. The answer is 0 for a view without a direction,
  // and for an object that is neither a bar definition nor a placed bar.
  int crossesPlanes(const MoRcEntity& view, const AcGeMatrix3d& toDefinition, const AcDbObject* barOrDefinition,
                    bool& parallel) override {
    return AsView(view).crossesPlanesCopy(toDefinition, barOrDefinition, parallel);
  }
  void resetLimits(MoRcEntity& view) override { AsView(view).resetLimits(); }
};

// Defined ahead of the registration that takes its address: objects in one source file are
// initialised in the order of their definitions.
CutViewsOfBarCuts gViews;
const BarCutViewsRegistration kRegistration(&gViews);

}  // namespace

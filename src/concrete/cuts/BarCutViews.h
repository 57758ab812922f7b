// BarCutViews: what a bar cut asks of the cut view it lies in. The cut views live above the
// cuts (a view makes its cuts), so the cuts reach them only through this interface: they open
// their view as a cut view (OpenedCutView) and ask it through the registered instance. The cut
// view part implements it and registers its one instance when the library is loaded
// (BarCutViewsRegistration); until then there is no cut view: no class, and no view opens.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "base/AdeskTypes.h"
#include "common/base/MoRcEntity.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbObject;
class AcRxClass;
class AcRxObject;
class MoRcFormworkCut;

class BarCutViews {
 public:
  virtual ~BarCutViews() = default;

  // The class of the cut views; null while none is registered.
  virtual const AcRxClass* cutViewClass() = 0;
  // Opens the id as a cut view (another class answers not-that-kind-of-class); the open's
  // status, the view in `view` (null on failure).
  virtual Acad::ErrorStatus openView(AcDbObjectId id, AcDb::OpenMode mode, MoRcEntity*& view) = 0;

  // ---- of a view opened as a cut view ----
  // Lists a bar cut (MoRcCutView::addBarCutId).
  virtual void addBarCut(MoRcEntity& view, AcDbObjectId cut) = 0;
  // Replaces `out` by the view's bar-cut ids.
  virtual void barCuts(const MoRcEntity& view, AcDbObjectIdArray& out) = 0;
  // Whether the view's oblique cuts are left undrawn (MoRcCutView::drawFilterFlag).
  virtual bool drawFilter(const MoRcEntity& view) = 0;
  // The view's origin and axes.
  virtual void viewSystem(const MoRcEntity& view, AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                          AcGeVector3d& zAxis) = 0;
  // The five display options the view hands to its bar cuts.
  virtual void displayOptions(const MoRcEntity& view, bool& wideLines, Adesk::Int32& lineMode, Adesk::Int32& endMode,
                              Adesk::Int32& endOption, Adesk::Int32& lineOption) = 0;
  // The formwork cut the view is processing at this moment, else null.
  virtual MoRcFormworkCut* currentFormworkCut(const MoRcEntity& view) = 0;
  // MoRcCutView::crossesPlanesCopy (see there).
  virtual int crossesPlanes(const MoRcEntity& view, const AcGeMatrix3d& toDefinition, const AcDbObject* barOrDefinition,
                            bool& parallel) = 0;
  // The view's limits follow its extents again (MoRcCutView::resetLimits).
  virtual void resetLimits(MoRcEntity& view) = 0;
};

// The registered cut views; ones that know of none while none is registered.
BarCutViews& BarCutViewsOf();
// Registers the cut views (null puts back the ones that know of none).
void RegisterBarCutViews(BarCutViews* views);

// Registers the cut views when a namespace-scope object of this type is made (at library load).
struct BarCutViewsRegistration {
  explicit BarCutViewsRegistration(BarCutViews* views) { RegisterBarCutViews(views); }
};

// Whether the object is a cut view.
bool IsCutView(const AcRxObject* object);

// A cut view opened for one piece of work and closed when the guard goes out of scope.
class OpenedCutView {
 public:
  OpenedCutView(AcDbObjectId id, AcDb::OpenMode mode) { status_ = BarCutViewsOf().openView(id, mode, view_); }
  ~OpenedCutView() {
    if (view_ != nullptr) view_->close();
  }
  OpenedCutView(const OpenedCutView&) = delete;
  OpenedCutView& operator=(const OpenedCutView&) = delete;

  explicit operator bool() const { return view_ != nullptr; }
  Acad::ErrorStatus status() const { return status_; }
  MoRcEntity* get() const { return view_; }
  MoRcEntity* operator->() const { return view_; }
  MoRcEntity& operator*() const { return *view_; }

 private:
  MoRcEntity* view_ = nullptr;
  Acad::ErrorStatus status_ = Acad::eNullObjectId;
};

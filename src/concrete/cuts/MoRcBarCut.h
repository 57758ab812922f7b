// MoRcBarCut: the mark that one placed bar leaves in a cut view. It links the bar definition,
// the placed bar, the formwork cut that owns the bar and the cut view, and keeps the bar's
// placement, the view's placement and the bar diameter. Registered by the companion
// MoRcCutView.arx; the row cut derives from it.
#pragma once
#include "base/AcDbObjectId.h"
#include "common/base/EntityProtocolDefaults.h"
#include "common/base/MoRcEntity.h"
#include "ge/AcGeMatrix3d.h"

class MoRcBarCut : public EntityProtocolDefaults<MoRcEntity> {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarCut);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 5;
  static constexpr int kProxyFlags = 125;

  // Registers the class (parent "MoRcEntity", DWG version 23, maintenance version 5, proxy
  // flags 125, DXF name "MORCBARCUT", application name "MoRcBarCut"); rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  MoRcBarCut();
  // A cut of `placedBarId` (a bar of `definitionId` owned by `formworkCutId`); the bar
  // placement is `barSystem` when given, the identity otherwise.
  MoRcBarCut(AcDbObjectId definitionId, AcDbObjectId placedBarId, AcDbObjectId formworkCutId,
             const AcGeMatrix3d* barSystem);
  ~MoRcBarCut() override;
  MoRcBarCut(const MoRcBarCut&) = delete;
  MoRcBarCut& operator=(const MoRcBarCut&) = delete;

  // ---- link protocol ----
  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1
  // With the cut open for write, a bar-definition sender (open for read) and a context whose
  // first element is the formwork cut holding the bar: the cut takes that formwork cut as its
  // owner when it has none and takes the diameter from the definition. Other senders do
  // nothing here.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  // Appends the cut view the cut lies in (also when it is null).
  void appendViewIds(AcDbObjectIdArray& ids) override;
  // Asserts write access, then sets the platform's visibility.
  Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true) override;

  // ---- own virtual operations, in slot order ----
  // viewMatrix x barMatrix: the bar's model system into the view.
  virtual AcGeMatrix3d totalTransform() const;

  // ---- accessors ----
  // The cut's bar definition, re-read from its placed bar when that opens for read (stored
  // without a write check), else the stored id.
  AcDbObjectId barDefinitionId();
  AcDbObjectId barReferenceId() const { return placedBarId_; }
  // Stores the placed bar after the write check.
  void setBarReferenceId(AcDbObjectId placedBarId);
  AcDbObjectId formworkCutId() const { return ownerCutId_; }
  AcDbObjectId cutViewId() const { return viewId_; }
  // Stores the cut view; no write check (the view calls it on the cuts it makes).
  void setCutViewId(AcDbObjectId viewId) { viewId_ = viewId; }
  double barDiameter() const { return diameter_; }
  // A copy of the placement in the view (bar coordinates into the view, scaling included).
  AcGeMatrix3d viewTransform() const { return viewMatrix_; }
  // viewMatrix = the view's scaling x `transform` (asserts write).
  void setViewTransform(const AcGeMatrix3d& transform);
  // Stores the bar's placement (asserts write).
  void setBarTransform(const AcGeMatrix3d& transform);

 protected:
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 private:
  AcDbSoftPointerId definitionId_;
  AcDbSoftPointerId ownerCutId_;
  AcDbSoftPointerId viewId_;
  AcDbSoftPointerId placedBarId_;
  AcGeMatrix3d barMatrix_;
  AcGeMatrix3d viewMatrix_;
  AcGeMatrix3d scaleMatrix_;
  double diameter_ = 0.0;
};
